#include "platform/springboard/HomeScreenState.h"

#include <algorithm>

#include "platform/device/ProcessLocal.h"
#include "platform/springboard/AppLayout.h"
#include "platform/springboard/InstalledApplication.h"

namespace springboard {

namespace {

const device::ProcessLocal<HomeScreenState> processState;

}  // namespace

HomeScreenState& HomeScreenState::current() {
    return processState.get();
}

HomeScreenState& HomeScreenState::in(device::Process& process) {
    return processState.in(process);
}

void HomeScreenState::install(std::string bundleIdentifier, std::string displayName, bool visible) {
    auto application =
        InstalledApplication::make(std::move(bundleIdentifier), std::move(displayName), visible);
    auto found = std::find_if(applications_.begin(), applications_.end(), [&](const auto& each) {
        return each->bundleIdentifier() == application->bundleIdentifier();
    });
    if (found != applications_.end())
        *found = std::move(application);
    else
        applications_.push_back(std::move(application));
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
    if (!installedApplication(bundleIdentifier))
        return false;
    frontmost_ = std::string(bundleIdentifier);
    auto found = std::find_if(layouts_.begin(), layouts_.end(), [&](const auto& layout) {
        return layout->contains(bundleIdentifier);
    });
    if (found == layouts_.end()) {
        layouts_.insert(layouts_.begin(), AppLayout::make({std::string(bundleIdentifier)}));
        return true;
    }
    std::rotate(layouts_.begin(), found, found + 1);
    return true;
}

bool HomeScreenState::removeLayout(const std::shared_ptr<AppLayout>& layout) {
    auto found = std::find(layouts_.begin(), layouts_.end(), layout);
    if (!layout || found == layouts_.end())
        return false;
    layouts_.erase(found);
    if (frontmost_ && layout->contains(*frontmost_))
        frontmost_.reset();
    return true;
}

void HomeScreenState::addBiometricObserver(runtime::Id observer) {
    // Adding an observer twice still delivers each event to it once.
    if (observer && std::find(biometricObservers_.begin(), biometricObservers_.end(), observer) ==
                        biometricObservers_.end())
        biometricObservers_.push_back(std::move(observer));
}

void HomeScreenState::addFingerDetectionWantedAssertion(runtime::Id assertion) {
    if (assertion)
        wantedAssertions_.push_back(std::move(assertion));
}

}  // namespace springboard
