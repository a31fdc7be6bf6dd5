#pragma once

namespace springboard {

// Defines the home screen's runtime classes in the current process (SpringBoard,
// SBApplication, SBMainSwitcherViewController, SBAppSwitcherModel, SBAppLayout,
// SBDisplayItem, SBUIBiometricResource, _SBUIBiometricOperationAssertion,
// SBHomeHardwareButton, SBControlCenterController, SBFluidSwitcherViewController,
// SBApplicationController, SBApplicationIcon) with
// the messages the system sends them, and makes SpringBoard the principal
// class. Call it in the SpringBoard process only, before anything asks for the
// shared application. Classes already defined are left as they are, so that
// methods hooked earlier stay hooked.
void registerClasses();

}  // namespace springboard
