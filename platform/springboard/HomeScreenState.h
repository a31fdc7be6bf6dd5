#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"

namespace device {
class Process;
}

namespace springboard {

class AppLayout;
class InstalledApplication;

// What the home screen of one SpringBoard process knows: the installed apps,
// the switcher's layouts, the app in front, the lock and the fingerprint
// sensor's observers. The runtime classes and the device input act on it;
// recording the system effects is left to them. The apps, the layouts and the
// lock belong to the device (SavedHomeScreen): a new process starts from
// them, with the home screen in front, and every change is written back.
class HomeScreenState {
  public:
    HomeScreenState();

    // The state of the current process, or of `process`.
    static HomeScreenState& current();
    static HomeScreenState& in(device::Process& process);

    // Installing an identifier again replaces its name and visibility. The
    // app comes with an icon of its own.
    void install(std::string bundleIdentifier, std::string displayName, bool visible = true);
    std::shared_ptr<InstalledApplication> installedApplication(
        std::string_view bundleIdentifier) const;
    const std::vector<std::shared_ptr<InstalledApplication>>& installedApplications() const {
        return applications_;
    }

    // Nothing while the home screen is in front.
    std::shared_ptr<InstalledApplication> frontmostApplication() const;
    std::optional<std::string> frontmostBundleIdentifier() const { return frontmost_; }
    void bringHomeScreenToFront() { frontmost_.reset(); }
    // Puts an installed app in front and its layout (made if it has none) at
    // the head of the switcher. False, changing nothing, for an app that is
    // not installed.
    bool bringToFront(std::string_view bundleIdentifier);

    // Most recent first.
    const std::vector<std::shared_ptr<AppLayout>>& appLayouts() const { return layouts_; }
    // Takes a layout out of the switcher; the home screen comes to the front
    // when the app in front was in it. False when the layout is not in the
    // switcher.
    bool removeLayout(const std::shared_ptr<AppLayout>& layout);
    // Puts a layout of these apps at the head of the switcher, as a split
    // view makes one beside the app's own.
    void addLayout(const std::vector<std::string>& displayIdentifiers);

    bool isLocked() const { return locked_; }
    void setLocked(bool locked);

    // The sensor's observers and the assertions that want finger detection,
    // held for the life of the process. Nothing added is ignored.
    const std::vector<runtime::Id>& biometricObservers() const { return biometricObservers_; }
    void addBiometricObserver(runtime::Id observer);
    std::size_t fingerDetectionWantedAssertionCount() const { return wantedAssertions_.size(); }
    void addFingerDetectionWantedAssertion(runtime::Id assertion);

  private:
    void save() const;

    std::vector<std::shared_ptr<InstalledApplication>> applications_;
    std::vector<std::shared_ptr<AppLayout>> layouts_;
    std::optional<std::string> frontmost_;
    bool locked_ = false;
    std::vector<runtime::Id> biometricObservers_;
    std::vector<runtime::Id> wantedAssertions_;
};

}  // namespace springboard
