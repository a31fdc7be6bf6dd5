#include "bench/BootedHomeScreen.h"

#include "platform/foundation/PropertyList.h"

namespace {

// The file is there before the home screen starts, so the first launch keeps
// it and the window reads it as it is made; when it could not be written, the
// benchmark finds the window's settings wrong.
device::Process& bootWith(sim::Simulator& simulator, const foundation::Dictionary& settings) {
    const auto path = simulator.device().fileSystem().hostPath(quillet::QLEWindow::settingsPath());
    foundation::writePropertyListFile(foundation::Value(settings), path, true);
    return simulator.bootSpringBoard();
}

}  // namespace

BootedHomeScreen::BootedHomeScreen(const foundation::Dictionary& settings)
    : springBoard_(bootWith(simulator_, settings)),
      scope_(springBoard_),
      input_(simulator_.device()) {
    device().runDue();
}

std::shared_ptr<quillet::QLEWindow> BootedHomeScreen::window() const {
    return quillet::QLEWindow::sharedWindow();
}

bool BootedHomeScreen::bringRowUp() {
    input_.fingerOn();
    device().runFor(0.6);
    const std::shared_ptr<quillet::QLEWindow> shown = window();
    return shown && shown->isShowing() &&
           shown->lastSelectedIndicator() ==
               static_cast<double>(shown->currentIndicators().size() / 2);
}
