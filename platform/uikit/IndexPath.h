#pragma once

#include <compare>

namespace uikit {

// A row's place in a table: its section and its row within that section.
struct IndexPath {
    int section = 0;
    int row = 0;

    auto operator<=>(const IndexPath&) const = default;
};

}  // namespace uikit
