/*
 * Keeps the blur effect given at initialisation and leaves the frame and the rest to View's
 * initialiser.
 */
#include "platform/uikit/VisualEffectView.h"

namespace uikit {

VisualEffectView::VisualEffectView() = default;

VisualEffectView::~VisualEffectView() = default;

bool VisualEffectView::initWithEffect(std::shared_ptr<const BlurEffect> effect) {
    effect_ = std::move(effect);
    return initWithFrame({});
}

}  // namespace uikit
