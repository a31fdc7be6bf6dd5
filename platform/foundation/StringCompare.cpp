/*
 * Compares two strings byte by byte after folding each byte with std::tolower under the current C
 * locale.
 */
#include "platform/foundation/StringCompare.h"

#include <algorithm>
#include <cctype>

namespace foundation {

int localizedCaseInsensitiveCompare(std::string_view a, std::string_view b) {
    const auto folded = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    const auto [left, right] =
        std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return folded(x) == folded(y); });
    // A string that is a folded prefix of the other sorts first, e.g. "ab" against "ABC" gives -1.
    if (left == a.end())
        return right == b.end() ? 0 : -1;
    if (right == b.end())
        return 1;
    return folded(*left) < folded(*right) ? -1 : 1;
}

}  // namespace foundation
