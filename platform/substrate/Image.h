#pragma once

#include <functional>
#include <string>

namespace substrate {

// A loadable image (a library or a bundle's executable) that the simulator
// carries built in. On a device it is installed as a file at `installPath`;
// loading it into a process defines its classes there and then runs its
// constructor, once per process.
struct Image {
    std::string name;
    std::string installPath;
    std::function<void()> registerClasses;
    std::function<void()> constructor;
};

}  // namespace substrate
