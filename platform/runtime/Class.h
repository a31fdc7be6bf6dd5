#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Object.h"

namespace runtime {

using Arguments = std::vector<std::any>;
// An instance method's type-erased implementation; the result is empty for a
// method without one.
using Implementation = std::function<std::any(const Id& self, Arguments& arguments)>;
// A class operation's implementation.
using ClassImplementation = std::function<std::any(Class& receiver, Arguments& arguments)>;
using Factory = std::function<Id()>;

// A runtime class: a name, a superclass, a factory for its instances, and
// method tables keyed by full selector text ("biometricResource:observeEvent:").
class Class {
  public:
    Class(std::string name, Class* superclass, Factory factory);
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

    const std::string& name() const { return name_; }
    Class* superclass() const { return superclass_; }
    // True for this class and each of its subclasses.
    bool isSubclassOf(const Class* other) const;

    // A new instance, made by the nearest factory up the chain, whose class
    // is this one. Nothing when no class up the chain has a factory.
    Id alloc();

    // Instance methods, looked up along the superclass chain.
    std::shared_ptr<const Implementation> method(std::string_view selector) const;
    bool instancesRespondToSelector(std::string_view selector) const;
    // Defines (or redefines) a method of this class.
    void setMethod(std::string selector, Implementation implementation);
    // class_addMethod: adds a method this class does not define itself;
    // returns false, changing nothing, when it does.
    bool addMethod(std::string selector, Implementation implementation);
    // Replaces the method as seen from this class and returns the one it
    // replaced (this class's own or the inherited one; empty when none), which
    // stays callable.
    std::shared_ptr<const Implementation> replaceMethod(std::string selector,
                                                        Implementation implementation);

    // Class operations, looked up along the chain.
    std::shared_ptr<const ClassImplementation> classMethod(std::string_view selector) const;
    bool respondsToSelector(std::string_view selector) const {
        return classMethod(selector) != nullptr;
    }
    void setClassMethod(std::string selector, ClassImplementation implementation);

  private:
    std::string name_;
    Class* superclass_;
    Factory factory_;
    std::map<std::string, std::shared_ptr<const Implementation>, std::less<>> methods_;
    std::map<std::string, std::shared_ptr<const ClassImplementation>, std::less<>> classMethods_;
};

}  // namespace runtime
