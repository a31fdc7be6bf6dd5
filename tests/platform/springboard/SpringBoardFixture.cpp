/*
 * Builds each SpringBoard test's device. A launch observer registers UIKit classes in every
 * process and the home screen's classes only in processes named SpringBoard; then SpringBoard is
 * launched and scoped for the test body. The helpers read the effect log and query the switcher
 * through runtime messages.
 */
#include "tests/platform/springboard/SpringBoardFixture.h"

#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/springboard/Classes.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Classes.h"

namespace springboard {

namespace {

// The observer must be added before the first launch, which is why the constructor calls this
// inside the launch expression.
device::Device& setUp(device::Device& device) {
    device.addLaunchObserver([](device::Process& process) {
        uikit::registerClasses(runtime::ClassTable::current());
        if (process.name() == "SpringBoard")
            registerClasses();
    });
    return device;
}

}  // namespace

// Members initialise in declaration order (folder, device, springBoard, scope, input), so the
// folder exists before the device and the observer is in place before SpringBoard launches.
SpringBoardFixture::SpringBoardFixture()
    : device(device::DeviceOptions{folder.path()}),
      springBoard(setUp(device).launch("SpringBoard", "com.apple.springboard")),
      scope(springBoard),
      input(device) {}

SpringBoardFixture::~SpringBoardFixture() = default;

std::vector<std::string> SpringBoardFixture::effects() {
    return device.log().lines(device::LogKind::effect);
}

runtime::Id SpringBoardFixture::application() {
    return uikit::Application::shared();
}

runtime::Id SpringBoardFixture::switcher() {
    return runtime::msgSendToClass<runtime::Id>(runtime::classNamed("SBMainSwitcherViewController"),
                                                "sharedInstance");
}

// Flattens every layout's items in switcher order, so a layout with several items contributes each
// item's identifier.
std::vector<std::string> SpringBoardFixture::layoutIdentifiers() {
    std::vector<std::string> identifiers;
    for (const runtime::Id& layout :
         runtime::msgSend<std::vector<runtime::Id>>(switcher(), "appLayouts")) {
        for (const runtime::Id& item :
             runtime::msgSend<std::vector<runtime::Id>>(layout, "allItems"))
            identifiers.push_back(runtime::msgSend<std::string>(item, "displayIdentifier"));
    }
    return identifiers;
}

}  // namespace springboard
