#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/Application.h"

namespace springboard {

class InstalledApplication;

// The shared application of the SpringBoard process. Each method is also the
// runtime method of the selector it is named after, which records the system
// effect it stands for.
class SpringBoard : public uikit::Application {
  public:
    static constexpr const char* kClassName = "SpringBoard";

    // The current process's application when it is the home screen's.
    static std::shared_ptr<SpringBoard> shared();

    // applicationDidFinishLaunching: the home screen's own launch.
    void applicationDidFinishLaunching(const runtime::Id& application);
    // isLocked
    bool isLocked() const;
    // _accessibilityFrontMostApplication: nothing while the home screen is in
    // front.
    std::shared_ptr<InstalledApplication> accessibilityFrontMostApplication() const;

    // _returnToHomescreenWithCompletion: runs the completion (when there is
    // one) on the main queue in a later turn.
    void returnToHomescreenWithCompletion(std::function<void()> completion);
    // _simulateLockButtonPress
    void simulateLockButtonPress();
    // takeScreenshot
    void takeScreenshot();
    // _handleGotoHomeScreenShortcut: (its argument is ignored)
    void handleGotoHomeScreenShortcut();
    // _bringUPSpotlight: (its argument is ignored)
    void bringUpSpotlight();
    // launchApplicationWithIdentifier:suspended: starts an installed app and
    // brings it to the front, or when asked to launch it suspended leaves it
    // in the background; does nothing for an app that is not installed.
    void launchApplicationWithIdentifier(std::string bundleIdentifier, bool suspended);

  private:
    // Starts the app's process, named after the app, unless it runs already.
    static void startApplicationProcess(const std::string& bundleIdentifier);
};

}  // namespace springboard
