#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/substrate/Image.h"

namespace device {
class Process;
}

namespace substrate {

// The hooking platform's loader and the dynamic linker in one: it knows the
// images the simulator carries and loads those that are installed on the
// device into a process.
class Loader {
  public:
    // Where the hooking platform keeps its libraries and their filters.
    static constexpr std::string_view kLibraryFolder = "/Library/MobileSubstrate/DynamicLibraries";
    // What every app links, as a filter names it.
    static constexpr std::string_view kUIKitBundle = "com.apple.UIKit";

    explicit Loader(std::vector<Image> images);

    // Loads, into the current process, every library of the library folder
    // whose filter ("NAME.plist" beside "NAME.dylib") names the process's
    // bundle identifier or a framework it links, in file-name order.
    void loadLibrariesForCurrentProcess(bool linksUIKit) const;

    // Loads the image installed at `installPath` into the current process, as
    // dlopen does: once per process; false when no such file is installed or
    // the simulator carries no image for it.
    bool load(std::string_view installPath) const;

    // Whether the image at `installPath` is loaded in `process`.
    static bool isLoaded(device::Process& process, std::string_view installPath);

  private:
    const Image* imageAt(std::string_view installPath) const;

    std::vector<Image> images_;
};

}  // namespace substrate
