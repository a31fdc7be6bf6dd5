/*
 * Checks two parts of the substrate layer. The Loader must choose libraries for a process by the
 * bundle identifiers in each library's filter property list, load each at most once per process,
 * and skip broken installs. MSHookMessageEx must replace a method while handing back the old
 * implementation. install writes a filter and a library file and records an Image whose two
 * callbacks log loads and constructions. loadInto launches and scopes a process, then runs the
 * loader twice so a repeated run can be seen to add nothing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/foundation/PropertyList.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/substrate/HookMessage.h"
#include "platform/substrate/Loader.h"
#include "tests/support/TemporaryFolder.h"

namespace substrate {
namespace {

using foundation::Array;
using foundation::Dictionary;

class LoaderTest : public ::testing::Test {
  protected:
    // folder is declared before device, so its path exists when the device is constructed.
    LoaderTest() : device(device::DeviceOptions{folder.path()}) {}

    // Installs library NAME with a filter naming `bundles`, and an image for
    // it that counts its loads.
    void install(const std::string& name, const Array& bundles) {
        // The plist and the dylib share this base, which lets the loader pair a filter with its
        // library.
        const std::string base = std::string(Loader::kLibraryFolder) + "/" + name;
        device.fileSystem().createDirectories(Loader::kLibraryFolder);
        // Writes the Bundles array under Filter to the host path of the device's library folder.
        foundation::writePropertyListFile(
            foundation::Value(Dictionary{{"Filter", Dictionary{{"Bundles", bundles}}}}),
            device.fileSystem().hostPath(base + ".plist"), true);
        std::ofstream(device.fileSystem().hostPath(base + ".dylib")) << name;
        // The load callback records into loads and the construct callback into constructed; both
        // capture this, so the images must not outlive the test object.
        images.push_back(Image{name, base + ".dylib", [this, name] { loads.push_back(name); },
                               [this, name] { constructed.push_back(name); }});
    }

    std::vector<std::string> loadInto(const std::string& bundleIdentifier, bool linksUIKit) {
        // Only loads is reset for each process; constructed keeps counting across calls.
        loads.clear();
        device::Process& process = device.launch(bundleIdentifier, bundleIdentifier);
        device::ProcessScope scope(process);
        const Loader loader(images);
        // The second call in the same process must load nothing new.
        loader.loadLibrariesForCurrentProcess(linksUIKit);
        loader.loadLibrariesForCurrentProcess(linksUIKit);
        return loads;
    }

    TemporaryFolder folder;
    device::Device device;
    std::vector<Image> images;
    std::vector<std::string> loads;
    std::vector<std::string> constructed;
};

TEST_F(LoaderTest, AFilterSelectsByBundleOrByLinkedFrameworkOncePerProcess) {
    // Everywhere names the UIKit identifier, so it loads in any process linking UIKit; HomeOnly
    // loads only in SpringBoard.
    install("Everywhere", Array{"com.apple.springboard", "com.apple.UIKit"});
    install("HomeOnly", Array{"com.apple.springboard"});
    EXPECT_EQ(loadInto("com.apple.springboard", true),
              (std::vector<std::string>{"Everywhere", "HomeOnly"}));
    EXPECT_EQ(loadInto("com.example.notes", true), std::vector<std::string>{"Everywhere"});
    // A process that does not link UIKit and is named in no filter loads nothing.
    EXPECT_TRUE(loadInto("com.example.daemon", false).empty());
    // Three constructions match the three loads, two in SpringBoard and one in Notes; the second
    // runs construct nothing.
    EXPECT_EQ(constructed.size(), 3u);
}

TEST_F(LoaderTest, AnImageWhoseFileIsGoneOrWhoseFilterIsDamagedDoesNotLoad) {
    install("Removed", Array{"com.apple.UIKit"});
    install("Damaged", Array{"com.apple.UIKit"});
    // images[0] is Removed; deleting its dylib leaves only its filter behind.
    std::filesystem::remove(device.fileSystem().hostPath(images[0].installPath));
    // Damaged keeps its dylib, but its filter is no longer a property list.
    std::ofstream(
        device.fileSystem().hostPath(std::string(Loader::kLibraryFolder) + "/Damaged.plist"))
        << "garbage";
    EXPECT_TRUE(loadInto("com.example.notes", true).empty());
}

TEST(HookMessageTest, TheReplacedImplementationStaysCallable) {
    TemporaryFolder folder;
    device::Device device(device::DeviceOptions{folder.path()});
    device::ProcessScope scope(device.launch("App", "com.example.app"));
    runtime::Class& cls =
        runtime::ClassTable::current().define("Greeter", "", runtime::factoryOf<runtime::Object>());
    cls.setMethod("greet", [](const runtime::Id&, runtime::Arguments&) -> std::any {
        return std::string("hello");
    });
    std::shared_ptr<const runtime::Implementation> original;
    // The replacement reads original only when it is called, by which time the hook has filled it,
    // so the send returns the original text with " again" appended.
    MSHookMessageEx(
        &cls, "greet",
        [&original](const runtime::Id& self, runtime::Arguments& arguments) {
            return std::any(std::any_cast<std::string>((*original)(self, arguments)) + " again");
        },
        &original);
    EXPECT_EQ(runtime::msgSend<std::string>(cls.alloc(), "greet"), "hello again");

    std::shared_ptr<const runtime::Implementation> untouched;
    // With a null class the hook changes nothing and leaves the out pointer empty.
    MSHookMessageEx(nullptr, "greet", nullptr, &untouched);
    EXPECT_FALSE(untouched);
}

}  // namespace
}  // namespace substrate
