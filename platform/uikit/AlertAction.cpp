/*
 * Stores the given title, style and handler; the destructor is defined out of line.
 */
#include "platform/uikit/AlertAction.h"

namespace uikit {

AlertAction::AlertAction(std::string title, AlertActionStyle style, Handler handler)
    : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

AlertAction::~AlertAction() = default;

}  // namespace uikit
