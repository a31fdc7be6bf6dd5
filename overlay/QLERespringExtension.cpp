/*
 * The Respring module shows the "loading" icon. Its action presents a row with Confirm, which runs
 * respringBlock, and Cancel, so nothing restarts without a second choice.
 */
#include "overlay/QLERespringExtension.h"

#include "overlay/BlockAction.h"
#include "overlay/SubActions.h"

namespace quillet {

std::string QLERespringExtension::iconName() const {
    return "loading";
}

std::string QLERespringExtension::extensionName() const {
    return "Respring";
}

std::string QLERespringExtension::descriptionText() const {
    return "Respring the device";
}

void QLERespringExtension::performAction() {
    IndicatorView::performAction();
    presentSubActions({std::make_shared<BlockAction>("Confirm", respringBlock), cancelAction()});
}

}  // namespace quillet
