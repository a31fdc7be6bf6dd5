/*
 * Answers the switcher model's messages for the runtime. The process's one instance comes from a
 * SharedInstance keyed by the class name, and the layouts are read afresh from the process's
 * HomeScreenState on every call rather than kept here.
 */
#include "platform/springboard/AppSwitcherModel.h"

#include "platform/device/ProcessLocal.h"
#include "platform/runtime/ClassTable.h"
#include "platform/springboard/AppLayout.h"
#include "platform/springboard/HomeScreenState.h"

namespace springboard {

namespace {

const runtime::SharedInstance<AppSwitcherModel> processModel(AppSwitcherModel::kClassName);

}  // namespace

std::shared_ptr<AppSwitcherModel> AppSwitcherModel::sharedInstance() {
    return processModel.get();
}

std::vector<runtime::Id> AppSwitcherModel::mainSwitcherAppLayouts() const {
    const std::vector<std::shared_ptr<AppLayout>>& layouts =
        HomeScreenState::current().appLayouts();
    return std::vector<runtime::Id>(layouts.begin(), layouts.end());
}

}  // namespace springboard
