#include "platform/foundation/PropertyListLimits.h"

#include <algorithm>
#include <vector>

namespace foundation {

namespace {

constexpr std::string_view binaryMagic = "bplist00";
constexpr size_t binaryTrailerSize = 32;

// Whatever is no part of an XML name ends one, so odd spacing cannot hide a tag.
bool isXmlNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

// XML has no references, so its size bounds its object count; only the depth
// of <array> and <dict> needs a look. Text that merely looks like those tags
// (in a comment) counts too, which can only make the check stricter.
bool isXmlWithinLimits(std::string_view bytes) {
    size_t depth = 0;
    size_t position = bytes.find('<');
    while (position != std::string_view::npos) {
        size_t nameStart = position + 1;
        const bool closing = nameStart < bytes.size() && bytes[nameStart] == '/';
        if (closing)
            ++nameStart;
        const size_t tagEnd = bytes.find('>', nameStart);
        if (tagEnd == std::string_view::npos)
            break;
        const std::string_view tag = bytes.substr(nameStart, tagEnd - nameStart);
        for (const std::string_view name : {std::string_view("array"), std::string_view("dict")}) {
            const bool matches = tag.starts_with(name) && (tag.size() == name.size() ||
                                                           !isXmlNameCharacter(tag[name.size()]));
            if (!matches)
                continue;
            if (closing) {
                depth = depth > 0 ? depth - 1 : 0;
                continue;
            }
            if (depth + 1 > maximumPropertyListDepth)
                return false;
            if (!tag.ends_with('/'))
                ++depth;
        }
        position = bytes.find('<', tagEnd);
    }
    return true;
}

// A big-endian unsigned number of `size` (1 to 8) bytes at `offset`.
bool readBigEndian(std::string_view bytes,
                   std::uint64_t offset,
                   std::uint64_t size,
                   std::uint64_t& value) {
    if (size == 0 || size > 8 || offset > bytes.size() || size > bytes.size() - offset)
        return false;
    value = 0;
    for (std::uint64_t index = 0; index < size; ++index)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + index]);
    return true;
}

// A binary list is a table of objects where collections refer to other
// objects by index. Walks that graph depth first without recursion,
// remembering per object its depth and how many objects it expands to.
// Also refuses dictionary keys holding a NUL: libplist aborts on handing
// such a key out.
class BinaryWalk {
  public:
    explicit BinaryWalk(std::string_view bytes) : bytes_(bytes) {}

    bool isWithinLimits() {
        const std::uint64_t trailer = bytes_.size() - binaryTrailerSize;
        std::uint64_t topObject = 0;
        if (!readBigEndian(bytes_, trailer + 6, 1, offsetSize_) ||
            !readBigEndian(bytes_, trailer + 7, 1, referenceSize_) ||
            !readBigEndian(bytes_, trailer + 8, 8, objectCount_) ||
            !readBigEndian(bytes_, trailer + 16, 8, topObject) ||
            !readBigEndian(bytes_, trailer + 24, 8, offsetTable_)) {
            return false;
        }
        if (offsetSize_ == 0 || offsetSize_ > 8 || referenceSize_ == 0 || referenceSize_ > 8 ||
            topObject >= objectCount_ || offsetTable_ > trailer ||
            objectCount_ > (trailer - offsetTable_) / offsetSize_) {
            return false;
        }
        states_.assign(objectCount_, State{});
        return walk(topObject);
    }

  private:
    static constexpr std::uint64_t asciiString = 0x5;
    static constexpr std::uint64_t utf16String = 0x6;
    static constexpr std::uint64_t array = 0xA;
    static constexpr std::uint64_t set = 0xC;
    static constexpr std::uint64_t dictionary = 0xD;

    struct State {
        bool started = false;
        bool finished = false;
        bool checkedAsKey = false;
        std::uint64_t depth = 0;
        std::uint64_t objects = 0;
    };

    struct Frame {
        std::uint64_t object = 0;
        std::uint64_t referencesStart = 0;
        std::uint64_t referenceCount = 0;
        std::uint64_t keyCount = 0;
        std::uint64_t nextReference = 0;
        std::uint64_t deepestChild = 0;
        std::uint64_t objects = 1;
    };

    // An object starts with a marker byte: its type in the high half, its
    // count in the low half or, when that is 0xF, in an integer object after.
    struct Header {
        std::uint64_t type = 0;
        std::uint64_t count = 0;
        std::uint64_t contentStart = 0;
    };

    bool readHeader(std::uint64_t object, Header& header) const {
        std::uint64_t offset = 0;
        std::uint64_t marker = 0;
        if (!readBigEndian(bytes_, offsetTable_ + object * offsetSize_, offsetSize_, offset) ||
            !readBigEndian(bytes_, offset, 1, marker)) {
            return false;
        }
        header = Header{marker >> 4, marker & 0xF, offset + 1};
        if (header.count != 0xF)
            return true;
        std::uint64_t countMarker = 0;
        if (!readBigEndian(bytes_, header.contentStart, 1, countMarker) ||
            countMarker >> 4 != 0x1 || (countMarker & 0xF) > 3) {
            return false;
        }
        const std::uint64_t countSize = 1ull << (countMarker & 0xF);
        if (!readBigEndian(bytes_, header.contentStart + 1, countSize, header.count))
            return false;
        header.contentStart += 1 + countSize;
        return true;
    }

    // Whether the elements after the header fit in the bytes.
    bool fits(const Header& header, std::uint64_t elementSize) const {
        return header.contentStart <= bytes_.size() &&
               header.count <= (bytes_.size() - header.contentStart) / elementSize;
    }

    bool isKeyWithoutNul(std::uint64_t object) {
        if (states_[object].checkedAsKey)
            return true;
        Header header;
        if (!readHeader(object, header))
            return false;
        // Keys of other kinds libplist refuses by itself.
        if (header.type == asciiString || header.type == utf16String) {
            const std::uint64_t width = header.type == asciiString ? 1 : 2;
            if (!fits(header, width))
                return false;
            const std::string_view content =
                bytes_.substr(header.contentStart, header.count * width);
            for (size_t unit = 0; unit < content.size(); unit += width) {
                if (content.substr(unit, width).find_first_not_of('\0') == std::string_view::npos)
                    return false;
            }
        }
        states_[object].checkedAsKey = true;
        return true;
    }

    // Opens `object`: a collection becomes a frame to walk (refused past the
    // depth limit); anything else is finished at once.
    bool open(std::uint64_t object, std::vector<Frame>& frames) {
        Header header;
        if (!readHeader(object, header))
            return false;
        State& state = states_[object];
        state.started = true;
        if (header.type != array && header.type != set && header.type != dictionary) {
            state.finished = true;
            state.depth = 1;
            state.objects = 1;
            return true;
        }
        const std::uint64_t referencesPerElement = header.type == dictionary ? 2 : 1;
        if (!fits(header, referencesPerElement * referenceSize_))
            return false;
        if (frames.size() >= maximumPropertyListDepth)
            return false;
        const std::uint64_t keyCount = header.type == dictionary ? header.count : 0;
        frames.push_back(Frame{object, header.contentStart, header.count * referencesPerElement,
                               keyCount, 0, 0, 1});
        return true;
    }

    static bool addChild(Frame& parent, const State& child) {
        parent.deepestChild = std::max(parent.deepestChild, child.depth);
        parent.objects += child.objects;
        return parent.objects <= maximumPropertyListObjects;
    }

    bool walk(std::uint64_t topObject) {
        std::vector<Frame> frames;
        if (!open(topObject, frames))
            return false;
        while (!frames.empty()) {
            Frame& frame = frames.back();
            if (frame.nextReference == frame.referenceCount) {
                const Frame done = frame;
                frames.pop_back();
                State& state = states_[done.object];
                state.finished = true;
                state.depth = done.deepestChild + 1;
                state.objects = done.objects;
                if (!frames.empty() && !addChild(frames.back(), state))
                    return false;
                continue;
            }
            std::uint64_t child = 0;
            if (!readBigEndian(bytes_, frame.referencesStart + frame.nextReference * referenceSize_,
                               referenceSize_, child) ||
                child >= objectCount_) {
                return false;
            }
            if (frame.nextReference < frame.keyCount && !isKeyWithoutNul(child))
                return false;
            ++frame.nextReference;
            if (states_[child].finished) {
                if (!addChild(frame, states_[child]))
                    return false;
                continue;
            }
            if (states_[child].started)
                return false;  // A cycle.
            // Pushes a frame for a collection; finishes anything else at once.
            if (!open(child, frames))
                return false;
            if (states_[child].finished && !addChild(frames.back(), states_[child]))
                return false;
        }
        return states_[topObject].objects <= maximumPropertyListObjects;
    }

    std::string_view bytes_;
    std::uint64_t offsetSize_ = 0;
    std::uint64_t referenceSize_ = 0;
    std::uint64_t objectCount_ = 0;
    std::uint64_t offsetTable_ = 0;
    std::vector<State> states_;
};

}  // namespace

bool isWithinPropertyListLimits(std::string_view bytes) {
    // XML may not hold a NUL at all, and libplist aborts on a key holding one.
    if (!bytes.starts_with(binaryMagic))
        return bytes.find('\0') == std::string_view::npos && isXmlWithinLimits(bytes);
    if (bytes.size() < binaryMagic.size() + binaryTrailerSize)
        return false;
    return BinaryWalk(bytes).isWithinLimits();
}

}  // namespace foundation
