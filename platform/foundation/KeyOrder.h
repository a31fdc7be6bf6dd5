#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace foundation {

// The order of dictionary keys: byte by byte as unsigned values, shorter
// first on a tie, exactly as std::string orders. It compares eight bytes at a
// time inline, because keys are short and looked up often (the overlay reads
// a setting on every gyroscope sample), where a call to memcmp per compared
// key costs several times more. Defined here so that it inlines into the map.
struct KeyOrder {
    using is_transparent = void;

    bool operator()(std::string_view a, std::string_view b) const noexcept {
        const std::size_t common = std::min(a.size(), b.size());
        if (common >= 8) {
            // Whole words, then the last word of the common part, which may
            // overlap bytes already found equal.
            for (std::size_t offset = 0; offset + 8 <= common; offset += 8) {
                const std::uint64_t x = word(a.data() + offset);
                const std::uint64_t y = word(b.data() + offset);
                if (x != y)
                    return x < y;
            }
            const std::uint64_t x = word(a.data() + common - 8);
            const std::uint64_t y = word(b.data() + common - 8);
            if (x != y)
                return x < y;
        } else {
            for (std::size_t index = 0; index < common; ++index) {
                const auto x = static_cast<unsigned char>(a[index]);
                const auto y = static_cast<unsigned char>(b[index]);
                if (x != y)
                    return x < y;
            }
        }
        return a.size() < b.size();
    }

  private:
    // Eight bytes as a number that orders as the bytes do.
    static std::uint64_t word(const char* bytes) noexcept {
        std::uint64_t value;
        std::memcpy(&value, bytes, sizeof value);
        if constexpr (std::endian::native == std::endian::little)
            value = __builtin_bswap64(value);
        return value;
    }
};

}  // namespace foundation
