/*
 * Keeps one home screen model per process: installed apps, switcher layouts newest first, the
 * frontmost app, the lock, biometric observers and finger-detection assertions. It is built from
 * SavedHomeScreen on first use in a process. save() writes apps, layouts and the lock back after
 * each change to them, so a restarted process reads them again. The frontmost app, observers and
 * assertions are not saved.
 */
#include "platform/springboard/HomeScreenState.h"

#include <algorithm>

#include "platform/device/ProcessLocal.h"
#include "platform/springboard/AppIconImage.h"
#include "platform/springboard/AppLayout.h"
#include "platform/springboard/InstalledApplication.h"
#include "platform/springboard/SavedHomeScreen.h"

namespace springboard {

namespace {

// Holds a separate HomeScreenState for each process: current() returns the one for the process now
// in scope, in() the one for a given process.
const device::ProcessLocal<HomeScreenState> processState;

}  // namespace

HomeScreenState& HomeScreenState::current() {
    return processState.get();
}

HomeScreenState& HomeScreenState::in(device::Process& process) {
    // A state made here makes its objects from that process's classes.
    device::ProcessScope scope(process);
    return processState.in(process);
}

HomeScreenState::HomeScreenState() {
    // Runs inside the owning process's scope, so current() here is that process's saved state.
    const SavedHomeScreen& saved = SavedHomeScreen::current();
    for (const SavedHomeScreen::Application& application : saved.applications) {
        applications_.push_back(InstalledApplication::make(application.bundleIdentifier,
                                                           application.displayName,
                                                           application.visible, application.icon));
    }
    for (const std::vector<std::string>& layout : saved.layouts)
        layouts_.push_back(AppLayout::make(layout));
    locked_ = saved.locked;
}

void HomeScreenState::save() const {
    SavedHomeScreen& saved = SavedHomeScreen::current();
    // Each save rewrites the saved apps and layouts from scratch, so removals carry over too.
    saved.applications.clear();
    for (const std::shared_ptr<InstalledApplication>& application : applications_) {
        saved.applications.push_back({application->bundleIdentifier(), application->displayName(),
                                      application->isVisible(), application->icon()});
    }
    saved.layouts.clear();
    for (const std::shared_ptr<AppLayout>& layout : layouts_)
        saved.layouts.push_back(layout->displayIdentifiers());
    saved.locked = locked_;
}

void HomeScreenState::install(std::string bundleIdentifier, std::string displayName, bool visible) {
    // A new icon is made on every install, including a reinstall.
    std::shared_ptr<const uikit::Image> icon = makeAppIconImage(bundleIdentifier, displayName);
    auto application = InstalledApplication::make(std::move(bundleIdentifier),
                                                  std::move(displayName), visible, std::move(icon));
    auto found = std::find_if(applications_.begin(), applications_.end(), [&](const auto& each) {
        return each->bundleIdentifier() == application->bundleIdentifier();
    });
    // A reinstall replaces the app object in place and keeps its position. Holders of the old
    // pointer keep the old object.
    if (found != applications_.end())
        *found = std::move(application);
    else
        applications_.push_back(std::move(application));
    save();
}

std::shared_ptr<InstalledApplication> HomeScreenState::installedApplication(
    std::string_view bundleIdentifier) const {
    for (const std::shared_ptr<InstalledApplication>& application : applications_) {
        if (application->bundleIdentifier() == bundleIdentifier)
            return application;
    }
    return nullptr;
}

std::shared_ptr<InstalledApplication> HomeScreenState::frontmostApplication() const {
    return frontmost_ ? installedApplication(*frontmost_) : nullptr;
}

bool HomeScreenState::bringToFront(std::string_view bundleIdentifier) {
    // An app that is not installed changes nothing and returns false.
    if (!installedApplication(bundleIdentifier))
        return false;
    frontmost_ = std::string(bundleIdentifier);
    auto found = std::find_if(layouts_.begin(), layouts_.end(), [&](const auto& layout) {
        return layout->contains(bundleIdentifier);
    });
    // For example, with layouts [A],[B],[C], bringing C forward rotates them to [C],[A],[B]. An
    // app D found in no layout gives [D],[A],[B],[C].
    if (found == layouts_.end())
        layouts_.insert(layouts_.begin(), AppLayout::make({std::string(bundleIdentifier)}));
    else
        std::rotate(layouts_.begin(), found, found + 1);
    save();
    return true;
}

bool HomeScreenState::removeLayout(const std::shared_ptr<AppLayout>& layout) {
    auto found = std::find(layouts_.begin(), layouts_.end(), layout);
    // Layouts match by pointer identity; a null layout returns false.
    if (!layout || found == layouts_.end())
        return false;
    layouts_.erase(found);
    // Removing the frontmost app's layout leaves the home screen in front.
    if (frontmost_ && layout->contains(*frontmost_))
        frontmost_.reset();
    save();
    return true;
}

void HomeScreenState::addLayout(const std::vector<std::string>& displayIdentifiers) {
    // Added at the front, newest first, with no check for an existing layout holding the same
    // identifiers.
    layouts_.insert(layouts_.begin(), AppLayout::make(displayIdentifiers));
    save();
}

void HomeScreenState::setLocked(bool locked) {
    locked_ = locked;
    save();
}

void HomeScreenState::addBiometricObserver(runtime::Id observer) {
    // Adding an observer twice still delivers each event to it once.
    if (observer && std::find(biometricObservers_.begin(), biometricObservers_.end(), observer) ==
                        biometricObservers_.end())
        biometricObservers_.push_back(std::move(observer));
}

void HomeScreenState::addFingerDetectionWantedAssertion(runtime::Id assertion) {
    // Duplicates are kept, so each add counts once in the wanted-assertion count; a null assertion
    // is dropped.
    if (assertion)
        wantedAssertions_.push_back(std::move(assertion));
}

}  // namespace springboard
