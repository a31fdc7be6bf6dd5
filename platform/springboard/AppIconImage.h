#pragma once

#include <memory>
#include <string_view>

namespace uikit {
class Image;
}

namespace springboard {

// The icon an app is installed with: an opaque square in a colour of its
// own, the same for the same identifier on every run.
std::shared_ptr<const uikit::Image> makeAppIconImage(std::string_view bundleIdentifier);

}  // namespace springboard
