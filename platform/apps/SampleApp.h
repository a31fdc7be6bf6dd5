#pragma once

#include <memory>
#include <string>

namespace uikit {
class ViewController;
}

namespace apps {

// What every app of the simulated device shows: a key window whose root is a
// navigation controller holding one screen titled with the app's name. People
// then push and present screens in it (AppInput).
class SampleApp {
  public:
    // The app's own launch, in the current process, after its application
    // object is made.
    static void didFinishLaunching(const std::string& displayName);

    // The screen on top of the current process's key window: presented
    // screens first, then a tab bar's selection, a navigation stack's top and
    // a container's last child. Nothing when there is none.
    static std::shared_ptr<uikit::ViewController> topViewController();
};

}  // namespace apps
