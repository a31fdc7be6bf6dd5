#pragma once

#include <memory>
#include <string>

#include "overlay/IndicatorView.h"
#include "platform/foundation/Value.h"
#include "platform/runtime/Object.h"

namespace uikit {
class Image;
}

namespace quillet {

// A sub-action record: its name selects the indicator's class, and its
// block, info and custom image are copied into the indicator made from it.
class BlockAction : public runtime::Object {
  public:
    using Block = IndicatorView::Block;

    BlockAction(std::string actionName, Block callback);
    BlockAction(std::string actionName,
                std::shared_ptr<const uikit::Image> image,
                foundation::Value actionInfo,
                Block callback);

    Block block() const { return block_; }
    void setBlock(Block callback) { block_ = callback; }
    const std::shared_ptr<const uikit::Image>& customImage() const { return customImage_; }
    void setCustomImage(std::shared_ptr<const uikit::Image> newImage) {
        customImage_ = std::move(newImage);
    }
    const std::string& name() const { return name_; }
    void setName(std::string newName) { name_ = std::move(newName); }
    const foundation::Value& info() const { return info_; }
    void setInfo(foundation::Value newInfo) { info_ = std::move(newInfo); }

  private:
    Block block_ = nullptr;
    std::shared_ptr<const uikit::Image> customImage_;
    std::string name_;
    foundation::Value info_;
};

}  // namespace quillet
