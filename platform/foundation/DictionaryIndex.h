#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace foundation {

// A hash index over the keys of one dictionary, for a reader that looks the
// same keys up again and again. Foundation's dictionaries hash their keys;
// the map that stands in for them here orders its keys instead, which costs
// a string comparison at every level of the tree. The index points into the
// dictionary, so its owner builds it anew whenever it replaces the dictionary
// and must not add or remove keys in between.
class DictionaryIndex {
  public:
    // A key with its hash worked out once, when the program is compiled. Two
    // words, so that it travels in registers.
    class Key {
      public:
        consteval Key(const char* text)
            : text_(text),
              size_(static_cast<std::uint32_t>(std::string_view(text).size())),
              hash_(hashOf(text)) {}

        std::string_view text() const { return {text_, size_}; }
        std::uint32_t hash() const { return hash_; }

      private:
        friend class DictionaryIndex;

        // FNV-1a.
        static constexpr std::uint32_t hashOf(std::string_view text) {
            std::uint32_t hash = 0x811c9dc5;
            for (const char byte : text) {
                hash ^= static_cast<unsigned char>(byte);
                hash *= 0x01000193;
            }
            return hash;
        }

        const char* text_;
        std::uint32_t size_;
        std::uint32_t hash_;
    };

    // An index of no dictionary: it finds nothing.
    DictionaryIndex() = default;
    explicit DictionaryIndex(const Dictionary& dictionary);

    // The value stored under `key`; null when there is none.
    const Value* find(Key key) const;

  private:
    struct Slot {
        std::uint32_t hash = 0;
        std::string_view key;          // the dictionary's own key
        const Value* value = nullptr;  // null: an empty slot
    };

    // Where a search for `hash` starts: its top bits after a multiplication
    // by 2^32 / phi, which spreads hashes that share their low bits.
    std::size_t firstSlot(std::uint32_t hash) const {
        return static_cast<std::uint32_t>(hash * 0x9e3779b9u) >> shift_;
    }

    // Open addressing: a power of two in size and at most half full, so that
    // a search ends at an empty slot soon.
    std::vector<Slot> slots_;
    int shift_ = 0;  // 32 - log2 of the size
};

}  // namespace foundation
