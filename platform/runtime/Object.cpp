/*
 * Answers an object's identity questions through its isa class; an object with no class answers
 * with an empty name, no selectors and no class.
 */
#include "platform/runtime/Object.h"

#include "platform/runtime/Class.h"

namespace runtime {

Object::~Object() = default;

std::string_view Object::className() const {
    return isa_ ? std::string_view(isa_->name()) : std::string_view();
}

bool Object::respondsToSelector(std::string_view selector) const {
    return isa_ && isa_->instancesRespondToSelector(selector);
}

bool Object::isKindOfClass(const Class* cls) const {
    return isa_ && cls && isa_->isSubclassOf(cls);
}

bool Object::isKindOfClass(std::string_view className) const {
    // Walks from the object's own class up through its superclasses, comparing names.
    for (const Class* cls = isa_; cls; cls = cls->superclass()) {
        if (cls->name() == className)
            return true;
    }
    return false;
}

}  // namespace runtime
