#include "platform/springboard/AppSwitcherModel.h"

#include "platform/device/ProcessLocal.h"
#include "platform/runtime/ClassTable.h"
#include "platform/springboard/AppLayout.h"
#include "platform/springboard/HomeScreenState.h"

namespace springboard {

namespace {

struct SharedInstanceSlot {
    std::shared_ptr<AppSwitcherModel> instance;
};

const device::ProcessLocal<SharedInstanceSlot> processModel;

}  // namespace

std::shared_ptr<AppSwitcherModel> AppSwitcherModel::sharedInstance() {
    SharedInstanceSlot& slot = processModel.get();
    if (!slot.instance)
        slot.instance = runtime::allocAs<AppSwitcherModel>(kClassName);
    return slot.instance;
}

std::vector<runtime::Id> AppSwitcherModel::mainSwitcherAppLayouts() const {
    const std::vector<std::shared_ptr<AppLayout>>& layouts =
        HomeScreenState::current().appLayouts();
    return std::vector<runtime::Id>(layouts.begin(), layouts.end());
}

}  // namespace springboard
