#include "sim/ScreenCapture.h"

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/springboard/HomeScreenState.h"
#include "platform/springboard/InstalledApplication.h"
#include "platform/uikit/Application.h"
#include "sim/Simulator.h"

namespace sim {

ScreenPicture ScreenCapture::picture() const {
    ScreenPicture picture{device_.screen(), "Home Screen", {}};
    device::Process* springBoard = device_.process(Simulator::kSpringBoard);
    if (!springBoard)
        return picture;
    device::ProcessScope scope(*springBoard);
    if (const auto front = springboard::HomeScreenState::current().frontmostApplication())
        picture.frontTitle = front->displayName();
    picture.windows = uikit::Application::shared()->windows();
    return picture;
}

bool ScreenCapture::write(const std::filesystem::path& png) const {
    return renderer_.renderScreen(picture(), png);
}

}  // namespace sim
