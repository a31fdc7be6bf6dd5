/*
 * Keeps each process's classes in a name-keyed map that owns each Class, reached through a
 * process-local table. define makes a class or returns the existing one, defineNew refuses a name
 * already present, and classNamed looks names up in the current process's table.
 */
#include "platform/runtime/ClassTable.h"

#include "platform/device/ProcessLocal.h"

namespace runtime {

namespace {
const device::ProcessLocal<ClassTable> processClasses;
}

Class& ClassTable::define(std::string name, std::string_view superclassName, Factory factory) {
    if (Class* existing = lookup(name))
        return *existing;
    // The superclass is looked up at definition time, so it must already be defined; when it is
    // not, the new class gets a null superclass and stays a root class.
    auto cls = std::make_unique<Class>(name, lookup(superclassName), std::move(factory));
    Class& result = *cls;
    classes_.emplace(std::move(name), std::move(cls));
    return result;
}

Class* ClassTable::defineNew(std::string name, std::string_view superclassName, Factory factory) {
    if (lookup(name))
        return nullptr;
    return &define(std::move(name), superclassName, std::move(factory));
}

Class* ClassTable::lookup(std::string_view name) const {
    auto found = classes_.find(name);
    return found == classes_.end() ? nullptr : found->second.get();
}

ClassTable& ClassTable::current() {
    return processClasses.get();
}

Class* classNamed(std::string_view name) {
    return ClassTable::current().lookup(name);
}

}  // namespace runtime
