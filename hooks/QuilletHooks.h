#pragma once

namespace runtime {
class Class;
}

// The hook groups of the library, each installed on a class looked up by
// name; a class that was not found installs nothing.
namespace quillet {

// The nine home-button methods of SBHomeHardwareButton.
void installHomeButtonHooks(runtime::Class* homeHardwareButton);
// The five grabber methods of SBControlCenterController.
void installGrabberHooks(runtime::Class* controlCenterController);
// The five gesture methods of SBFluidSwitcherViewController.
void installFluidSwitcherHooks(runtime::Class* fluidSwitcherViewController);
// isModal: added to UIApplication, and its replaced init.
void installBackHandler(runtime::Class* application);

}  // namespace quillet
