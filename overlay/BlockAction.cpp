/*
 * Builds sub-action records: the short form leaves the image empty and the info default, and the
 * full form moves each argument except the block into its field.
 */
#include "overlay/BlockAction.h"

namespace quillet {

BlockAction::BlockAction(std::string actionName, Block callback)
    : block_(callback), name_(std::move(actionName)) {}

BlockAction::BlockAction(std::string actionName,
                         std::shared_ptr<const uikit::Image> image,
                         foundation::Value actionInfo,
                         Block callback)
    : block_(callback),
      customImage_(std::move(image)),
      name_(std::move(actionName)),
      info_(std::move(actionInfo)) {}

}  // namespace quillet
