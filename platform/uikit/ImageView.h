#pragma once

#include <memory>

#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"

namespace uikit {

// Shows an image. Like the platform's, it takes no touches by default.
class ImageView : public View {
  public:
    ImageView();
    ~ImageView() override;

    // Sets the image and a frame of the image's size at the origin.
    bool initWithImage(std::shared_ptr<const Image> image);

    std::shared_ptr<const Image> image() const { return image_; }
    // Leaves the frame as it is.
    void setImage(std::shared_ptr<const Image> image) { image_ = std::move(image); }

  private:
    std::shared_ptr<const Image> image_;
};

}  // namespace uikit
