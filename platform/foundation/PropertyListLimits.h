#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace foundation {

// libplist recurses once per nesting level when it parses and frees, and it
// copies a binary list's object once per reference to it, so a small hostile
// file could exhaust the stack or memory. Real property lists stay far below
// these bounds.
constexpr size_t maximumPropertyListDepth = 512;
constexpr std::uint64_t maximumPropertyListObjects = 1 << 20;
// Files past this size are not read at all.
constexpr std::uint64_t maximumPropertyListFileSize = 64 << 20;

// Whether libplist can safely be given `bytes`, XML or binary: they nest no
// deeper than the maximum depth, once parsed hold no more than the maximum
// number of objects, and hold no dictionary key with a NUL in it (libplist
// aborts on handing one out). Cheap: one pass over the structure.
bool isWithinPropertyListLimits(std::string_view bytes);

}  // namespace foundation
