#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/device/ProcessLocal.h"
#include "platform/runtime/Class.h"

namespace runtime {

// The classes of one process, by name. Each process has its own table, so a
// class registered in the home screen is unknown to an app.
class ClassTable {
  public:
    // Defines a class under `superclassName` (empty for a root class). A
    // class of that name already defined is returned unchanged; an unknown
    // superclass makes a root class.
    Class& define(std::string name, std::string_view superclassName, Factory factory = nullptr);
    // Defines a class only where none of that name exists yet, so that
    // methods set or replaced earlier stay as they are; nothing otherwise.
    Class* defineNew(std::string name, std::string_view superclassName, Factory factory = nullptr);
    Class* lookup(std::string_view name) const;

    // The current process's table.
    static ClassTable& current();

  private:
    std::map<std::string, std::unique_ptr<Class>, std::less<>> classes_;
};

// NSClassFromString in the current process: nothing when there is no such class.
Class* classNamed(std::string_view name);

template <typename T>
Factory factoryOf() {
    return [] { return std::make_shared<T>(); };
}

// Allocates an instance of the named class of the current process as T, or
// nothing when the class is unknown or of another C++ type.
template <typename T>
std::shared_ptr<T> allocAs(std::string_view className) {
    Class* cls = classNamed(className);
    return cls ? std::dynamic_pointer_cast<T>(cls->alloc()) : nullptr;
}

// Allocates through the named class where the current process knows it,
// else makes a plain T (an object outside the runtime).
template <typename T>
std::shared_ptr<T> allocAsOrMake(std::string_view className) {
    std::shared_ptr<T> object = allocAs<T>(className);
    return object ? object : std::make_shared<T>();
}

// The one instance of a class per process (a `sharedInstance`), allocated
// through the runtime on first use. Declare it const at namespace scope.
template <typename T>
class SharedInstance {
  public:
    explicit SharedInstance(const char* className) : className_(className) {}

    std::shared_ptr<T> get() const {
        std::shared_ptr<T>& instance = slot_.get();
        if (!instance)
            instance = allocAs<T>(className_);
        return instance;
    }

  private:
    const char* className_;
    device::ProcessLocal<std::shared_ptr<T>> slot_;
};

}  // namespace runtime
