/*
 * Implements the switcher's selectors over the process's HomeScreenState. The two noninteractive
 * entry points only record the call and its system effect, and appLayouts reads the switcher list.
 * Quitting a layout takes it out of the state first, then records one quit per app in it. The
 * controller itself is a single shared instance per process, made from the runtime class.
 */
#include "platform/springboard/MainSwitcherViewController.h"

#include "platform/device/CallRecord.h"
#include "platform/device/ProcessLocal.h"
#include "platform/device/System.h"
#include "platform/runtime/ClassTable.h"
#include "platform/springboard/AppLayout.h"
#include "platform/springboard/HomeScreenState.h"

namespace springboard {

namespace {

// One instance per process; get() is empty where the runtime lacks the class, as sharedInstance
// promises.
const runtime::SharedInstance<MainSwitcherViewController> processSwitcher(
    MainSwitcherViewController::kClassName);

}  // namespace

std::shared_ptr<MainSwitcherViewController> MainSwitcherViewController::sharedInstance() {
    return processSwitcher.get();
}

void MainSwitcherViewController::toggleSwitcherNoninteractivelyWithSource(long source) {
    device::CallRecord::current().record("toggleSwitcherNoninteractivelyWithSource:", {source});
    device::recordEffect("toggled the switcher");
}

void MainSwitcherViewController::activateSwitcherNoninteractivelyWithSource(long source) {
    device::CallRecord::current().record("activateSwitcherNoninteractivelyWithSource:", {source});
    device::recordEffect("system activateSwitcherNoninteractivelyWithSource:");
    device::recordEffect("opened the switcher");
}

std::vector<runtime::Id> MainSwitcherViewController::appLayouts() const {
    const std::vector<std::shared_ptr<AppLayout>>& layouts =
        HomeScreenState::current().appLayouts();
    // Each layout pointer becomes a runtime::Id, keeping the state's most-recent-first order.
    return std::vector<runtime::Id>(layouts.begin(), layouts.end());
}

void MainSwitcherViewController::quitAppsRepresentedByAppLayout(const runtime::Id& layout,
                                                                long reason) {
    device::CallRecord::current().record("_quitAppsRepresentedByAppLayout:forReason:", {reason});
    auto appLayout = std::dynamic_pointer_cast<AppLayout>(layout);
    // A layout not in the switcher, including an object that is not an AppLayout at all, stops
    // here after recording only the call, so no quit effects are logged for it.
    if (!HomeScreenState::current().removeLayout(appLayout))
        return;
    for (const std::string& identifier : appLayout->displayIdentifiers())
        device::recordEffect("quit " + identifier);
}

}  // namespace springboard
