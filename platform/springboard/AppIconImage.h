#pragma once

#include <memory>
#include <string_view>

namespace uikit {
class Image;
}

namespace springboard {

// The icon an app is installed with: an opaque square in a colour of its
// identifier's, the same on every run, with the first character of its
// display name on it in large letters (when it is a letter or digit of the
// Latin alphabet), so that apps tell apart wherever their icons are shown.
std::shared_ptr<const uikit::Image> makeAppIconImage(std::string_view bundleIdentifier,
                                                     std::string_view displayName);

}  // namespace springboard
