/*
 * Loads simulator-carried images into a process the way the hooking platform does. It lists the
 * .dylib files in the device's library folder, reads each one's .plist filter, and loads those
 * whose filter names the process or, for UIKit apps, UIKit. A per-process set of install paths
 * makes each load happen once and answers isLoaded.
 */
#include "platform/substrate/Loader.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/device/ProcessLocal.h"
#include "platform/foundation/PropertyList.h"

namespace substrate {

namespace {

// Keyed by install path; std::less<> lets contains take a string_view without building a string.
const device::ProcessLocal<std::set<std::string, std::less<>>> loadedImages;

// A filter's bundle list: { Filter = { Bundles = ( ... ); }; }. A filter
// that cannot be read selects nothing.
std::vector<std::string> filterBundles(const std::filesystem::path& filter) {
    std::vector<std::string> bundles;
    const std::optional<foundation::Dictionary> content = foundation::readDictionaryFile(filter);
    if (!content)
        return bundles;
    const foundation::Value filterList(*content);
    if (const foundation::Array* names = filterList["Filter"]["Bundles"].asArray()) {
        // A non-string entry is skipped rather than spoiling the rest of the list.
        for (const foundation::Value& name : *names) {
            if (const std::string* text = name.asString())
                bundles.push_back(*text);
        }
    }
    return bundles;
}

}  // namespace

Loader::Loader(std::vector<Image> images) : images_(std::move(images)) {}

void Loader::loadLibrariesForCurrentProcess(bool linksUIKit) const {
    device::Process& process = device::Process::current();
    const foundation::FileSystem& files = process.device().fileSystem();
    const std::filesystem::path folder = files.hostPath(kLibraryFolder);
    std::error_code error;
    std::vector<std::string> libraries;
    // The error_code overload makes a missing folder list nothing instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".dylib")
            libraries.push_back(entry.path().stem().string());
    }
    // Sorting gives the promised file-name order; directory iteration order is unspecified.
    std::sort(libraries.begin(), libraries.end());
    for (const std::string& library : libraries) {
        const std::string base = std::string(kLibraryFolder) + "/" + library;
        const std::vector<std::string> bundles = filterBundles(files.hostPath(base + ".plist"));
        const bool selected = std::any_of(bundles.begin(), bundles.end(), [&](const auto& name) {
            return name == process.bundleIdentifier() || (linksUIKit && name == kUIKitBundle);
        });
        if (selected)
            load(base + ".dylib");
    }
}

bool Loader::load(std::string_view installPath) const {
    device::Process& process = device::Process::current();
    const Image* image = imageAt(installPath);
    // The simulator must carry the image and the device must have its file installed.
    if (!image || !process.device().fileSystem().exists(installPath))
        return false;
    // insert yields false for a path already in the set; a second load counts as success without
    // rerunning anything.
    if (!loadedImages->insert(image->installPath).second)
        return true;
    // Classes are defined before the constructor runs, so the constructor can use them.
    if (image->registerClasses)
        image->registerClasses();
    if (image->constructor)
        image->constructor();
    return true;
}

bool Loader::isLoaded(device::Process& process, std::string_view installPath) {
    return loadedImages.in(process).contains(installPath);
}

const Image* Loader::imageAt(std::string_view installPath) const {
    for (const Image& image : images_) {
        if (image.installPath == installPath)
            return &image;
    }
    return nullptr;
}

}  // namespace substrate
