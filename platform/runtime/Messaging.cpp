#include "platform/runtime/Messaging.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace runtime {

namespace {

[[noreturn]] void unrecognized(std::string_view receiver, std::string_view selector) {
    // Through std::cerr, which writes out what the program printed before.
    std::cerr << "runtime: unrecognized selector " << selector << " sent to " << receiver << "\n";
    std::abort();
}

}  // namespace

std::any send(const Id& receiver, std::string_view selector, Arguments arguments) {
    if (!receiver)
        return {};
    Class* cls = receiver->isa();
    std::shared_ptr<const Implementation> implementation = cls ? cls->method(selector) : nullptr;
    if (!implementation)
        unrecognized(cls ? cls->name() : std::string_view("an object outside the runtime"),
                     selector);
    // The shared pointer keeps the implementation alive if it is replaced
    // while it runs.
    return (*implementation)(receiver, arguments);
}

std::any sendToClass(Class* receiver, std::string_view selector, Arguments arguments) {
    if (!receiver)
        return {};
    std::shared_ptr<const ClassImplementation> implementation = receiver->classMethod(selector);
    if (!implementation)
        unrecognized(receiver->name(), selector);
    return (*implementation)(*receiver, arguments);
}

}  // namespace runtime
