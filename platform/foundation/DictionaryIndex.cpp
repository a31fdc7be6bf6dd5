/*
 * Builds a linear-probing hash table over a dictionary's entries once, then finds keys by their
 * precomputed hash, comparing the stored hash before the text.
 */
#include "platform/foundation/DictionaryIndex.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace foundation {

namespace {

// memcpy reads a word at any alignment; the caller keeps offset plus the word's size within the
// text.
template <typename Word>
Word wordAt(std::string_view text, std::size_t offset) {
    Word word;
    std::memcpy(&word, text.data() + offset, sizeof word);
    return word;
}

// Most keys are short: two words, overlapping in the middle, compare them
// sooner than a call to memcmp does.
bool sameText(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size())
        return false;
    // Example: for size 11 the words at bytes 0–7 and 3–10 overlap and together cover every byte.
    if (size >= 8 && size <= 16) {
        return wordAt<std::uint64_t>(a, 0) == wordAt<std::uint64_t>(b, 0) &&
               wordAt<std::uint64_t>(a, size - 8) == wordAt<std::uint64_t>(b, size - 8);
    }
    if (size >= 4 && size < 8) {
        return wordAt<std::uint32_t>(a, 0) == wordAt<std::uint32_t>(b, 0) &&
               wordAt<std::uint32_t>(a, size - 4) == wordAt<std::uint32_t>(b, size - 4);
    }
    // Sizes under 4 and over 16 use the ordinary comparison.
    return a == b;
}

}  // namespace

DictionaryIndex::DictionaryIndex(const Dictionary& dictionary) {
    if (dictionary.empty())
        return;
    // Example: 3 entries give bit_ceil(6) = 8 slots, so the table is at most half full.
    slots_.resize(std::bit_ceil(2 * dictionary.size()));
    // With 8 slots the shift is 29, so firstSlot keeps the top 3 bits of the product, an index
    // from 0 to 7.
    shift_ = 32 - std::countr_zero(slots_.size());
    const std::size_t mask = slots_.size() - 1;
    for (const auto& [key, value] : dictionary) {
        const std::uint32_t hash = Key::hashOf(key);
        std::size_t index = firstSlot(hash);
        // Dictionary keys are distinct, so a taken slot is only passed over, never replaced; the
        // mask wraps the probe past the end.
        while (slots_[index].value)
            index = (index + 1) & mask;
        slots_[index] = Slot{hash, key, &value};
    }
}

const Value* DictionaryIndex::find(Key key) const {
    if (slots_.empty())
        return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t index = firstSlot(key.hash());; index = (index + 1) & mask) {
        const Slot& slot = slots_[index];
        // An empty slot ends the search, because an insert never passes an empty slot; an index of
        // an empty dictionary has no slots and finds nothing at once.
        if (!slot.value)
            return nullptr;
        if (slot.hash == key.hash() && sameText(slot.key, key.text()))
            return slot.value;
    }
}

}  // namespace foundation
