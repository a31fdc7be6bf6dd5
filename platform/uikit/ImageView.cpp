#include "platform/uikit/ImageView.h"

namespace uikit {

ImageView::ImageView() {
    setUserInteractionEnabled(false);
}

ImageView::~ImageView() = default;

bool ImageView::initWithImage(std::shared_ptr<const Image> image) {
    // With no image the size is zero, so the frame is an empty rectangle at the origin.
    const Size size = image ? image->size() : Size{};
    image_ = std::move(image);
    return initWithFrame({0, 0, size.width, size.height});
}

}  // namespace uikit
