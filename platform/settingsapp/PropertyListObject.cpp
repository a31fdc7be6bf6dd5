/*
 * Turns a type-erased message answer into a Value by trying a fixed list of exact types in order.
 */
#include "platform/settingsapp/PropertyListObject.h"

#include <string>

namespace settingsapp {

namespace {

template <typename T>
bool read(const std::any& answer, foundation::Value& value) {
    if (const T* held = std::any_cast<T>(&answer)) {
        value = foundation::Value(*held);
        return true;
    }
    return false;
}

}  // namespace

foundation::Value propertyListObject(const std::any& answer) {
    foundation::Value value;
    // any_cast needs the exact held type, so an answer of any other type, such as unsigned, leaves
    // the value none.
    read<foundation::Value>(answer, value) || read<std::string>(answer, value) ||
        read<foundation::Array>(answer, value) || read<foundation::Dictionary>(answer, value) ||
        read<bool>(answer, value) || read<int>(answer, value) || read<long>(answer, value) ||
        read<float>(answer, value) || read<double>(answer, value);
    return value;
}

}  // namespace settingsapp
