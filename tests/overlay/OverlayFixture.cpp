/*
 * Builds the world for each overlay test: a simulated device whose home screen boots without the
 * library, a scope that puts the test inside the home screen's process, and home-screen input on
 * the same device. The overlay classes are then registered by hand. The helpers write the settings
 * file, define indicator module classes, fetch the process's window, send sensor events and read
 * the device log.
 */
#include "tests/overlay/OverlayFixture.h"

#include "overlay/IndicatorView.h"
#include "overlay/OverlayClasses.h"
#include "platform/foundation/PropertyList.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"

namespace quillet {

// The window is tested on its own here: the home screen starts without the
// library, and the overlay's classes are defined directly.
OverlayFixture::OverlayFixture()
    : simulator(sim::SimulatorOptions::withoutLibrary()),
      springBoard(simulator.bootSpringBoard()),
      scope(springBoard),
      input(simulator.device()) {
    registerOverlayClasses(ModuleSet::library);
}

OverlayFixture::~OverlayFixture() = default;

void OverlayFixture::writeSettings(const foundation::Dictionary& settings) {
    // The window's settings path is resolved through the simulated file system to a host file, so
    // the property list is written where the window will read it. The assertion fails the test at
    // once if writing fails.
    const auto path = device().fileSystem().hostPath(QLEWindow::settingsPath());
    ASSERT_TRUE(foundation::writePropertyListFile(foundation::Value(settings), path, true));
}

void OverlayFixture::defineTestModules(const std::vector<std::string>& names) {
    // Each name becomes a class QLE<name>Extension that derives from IndicatorView and is built by
    // IndicatorView's factory, so a "modules" list in the settings can name it.
    for (const std::string& name : names)
        runtime::ClassTable::current().define("QLE" + name + "Extension", "IndicatorView",
                                              runtime::factoryOf<IndicatorView>());
}

std::shared_ptr<QLEWindow> OverlayFixture::window() {
    // Hands back whatever QLEWindow::sharedWindow gives for the current process; the window tests
    // check that repeated calls in one process return the same window.
    return QLEWindow::sharedWindow();
}

void OverlayFixture::sensorEvent(std::uint64_t event) {
    input.sensorEvent(event);
}

std::size_t OverlayFixture::logCount(std::string_view text) {
    // logged() is built on this count: any value above zero.
    return simulator.device().log().count(text);
}

std::vector<std::string> OverlayFixture::logLines() {
    return simulator.device().log().lines();
}

}  // namespace quillet
