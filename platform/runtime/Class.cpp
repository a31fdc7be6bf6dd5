/*
 * Every lookup walks the superclass chain from this class upward and stops at the first class that
 * has what is asked: a factory for alloc, a table entry for method and classMethod.
 * Implementations are stored as shared immutable objects, so one already handed out stays callable
 * after its entry is replaced.
 */
#include "platform/runtime/Class.h"

namespace runtime {

Class::Class(std::string name, Class* superclass, Factory factory)
    : name_(std::move(name)), superclass_(superclass), factory_(std::move(factory)) {}

bool Class::isSubclassOf(const Class* other) const {
    for (const Class* cls = this; cls; cls = cls->superclass_) {
        if (cls == other)
            return true;
    }
    return false;
}

Id Class::alloc() {
    for (const Class* cls = this; cls; cls = cls->superclass_) {
        if (!cls->factory_)
            continue;
        Id object = cls->factory_();
        // The class is set to the receiver, not to the class whose factory made it, so a subclass
        // without a factory still gets its own instances.
        if (object)
            object->isa_ = this;
        // The first factory found decides, even when it gives nothing; higher factories are not
        // tried.
        return object;
    }
    return nullptr;
}

std::shared_ptr<const Implementation> Class::method(std::string_view selector) const {
    for (const Class* cls = this; cls; cls = cls->superclass_) {
        auto found = cls->methods_.find(selector);
        if (found != cls->methods_.end())
            return found->second;
    }
    return nullptr;
}

bool Class::instancesRespondToSelector(std::string_view selector) const {
    return method(selector) != nullptr;
}

void Class::setMethod(std::string selector, Implementation implementation) {
    methods_[std::move(selector)] =
        std::make_shared<const Implementation>(std::move(implementation));
}

bool Class::addMethod(std::string selector, Implementation implementation) {
    // Only this class's own table counts; an inherited method of the same selector doesn't block
    // adding.
    if (methods_.find(selector) != methods_.end())
        return false;
    setMethod(std::move(selector), std::move(implementation));
    return true;
}

std::shared_ptr<const Implementation> Class::replaceMethod(std::string selector,
                                                           Implementation implementation) {
    // Looked up through the chain before setting, so a method only inherited is returned while
    // this class gains its own.
    std::shared_ptr<const Implementation> replaced = method(selector);
    setMethod(std::move(selector), std::move(implementation));
    return replaced;
}

std::shared_ptr<const ClassImplementation> Class::classMethod(std::string_view selector) const {
    for (const Class* cls = this; cls; cls = cls->superclass_) {
        auto found = cls->classMethods_.find(selector);
        if (found != cls->classMethods_.end())
            return found->second;
    }
    return nullptr;
}

void Class::setClassMethod(std::string selector, ClassImplementation implementation) {
    classMethods_[std::move(selector)] =
        std::make_shared<const ClassImplementation>(std::move(implementation));
}

}  // namespace runtime
