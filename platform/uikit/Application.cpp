/*
 * Keeps one application per process in a process-local slot, together with the principal class
 * name that picks its runtime class. launch allocates through the runtime and sends init, while
 * shared creates lazily and falls back to a plain Application. Windows are held weakly, so a
 * released window drops out of the list. The key window and the shown windows follow visibility
 * changes.
 */
#include "platform/uikit/Application.h"

#include <algorithm>

#include "platform/device/ProcessLocal.h"
#include "platform/device/System.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/uikit/Window.h"

namespace uikit {

namespace {

struct ApplicationSlot {
    // Changing this affects only an application not yet made; once launch or shared has filled the
    // slot, the name is no longer read.
    std::string principalClassName = Application::kDefaultPrincipalClassName;
    std::shared_ptr<Application> application;
};

const device::ProcessLocal<ApplicationSlot> processApplication;

}  // namespace

Application::Application() = default;

Application::~Application() = default;

std::shared_ptr<Application> Application::launch() {
    ApplicationSlot& slot = processApplication.get();
    const runtime::Id allocated = runtime::allocAs<Application>(slot.principalClassName);
    // Whatever init returns becomes the shared application; if it returns nothing, the shared call
    // below makes one.
    slot.application = runtime::msgSend<std::shared_ptr<Application>>(allocated, "init");
    return shared();
}

std::shared_ptr<Application> Application::shared() {
    ApplicationSlot& slot = processApplication.get();
    if (!slot.application) {
        slot.application = runtime::allocAs<Application>(slot.principalClassName);
        if (!slot.application)
            slot.application = std::make_shared<Application>();
    }
    return slot.application;
}

void Application::setPrincipalClassName(std::string name) {
    processApplication->principalClassName = std::move(name);
}

std::string Application::principalClassName() {
    return processApplication->principalClassName;
}

std::vector<std::shared_ptr<Window>> Application::windows() const {
    std::vector<std::shared_ptr<Window>> result;
    for (const auto& weak : windows_) {
        if (auto window = weak.lock())
            result.push_back(std::move(window));
    }
    // Lowest level first; stable_sort keeps equal levels in the order added, e.g. levels 1, 0a, 0b
    // give 0a, 0b, 1.
    std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) {
        return a->windowLevel() < b->windowLevel();
    });
    return result;
}

void Application::openURL(const std::string& url) {
    device::recordEffect("opened URL " + url);
}

void Application::openURL(const std::string& url,
                          const foundation::Dictionary&,
                          std::function<void(bool success)> completion) {
    openURL(url);
    if (completion)
        device::dispatchAsync([completion = std::move(completion)] { completion(true); });
}

void Application::addWindow(const std::shared_ptr<Window>& window) {
    if (!window)
        return;
    // Dead entries are pruned first, so the list does not grow with released windows.
    std::erase_if(windows_, [](const std::weak_ptr<Window>& weak) { return weak.expired(); });
    const bool known =
        std::any_of(windows_.begin(), windows_.end(),
                    [&](const std::weak_ptr<Window>& weak) { return weak.lock() == window; });
    if (!known)
        windows_.push_back(window);
}

void Application::makeKeyWindow(const std::shared_ptr<Window>& window) {
    if (!window)
        return;
    addWindow(window);
    keyWindow_ = window;
}

void Application::windowVisibilityChanged(const std::shared_ptr<Window>& window) {
    if (!window)
        return;
    // Erasing then re-appending moves a visible window to the end, so the list follows the order
    // of the latest visibility reports; a hidden window also gives up key status.
    std::erase(shownWindows_, window);
    if (!window->isHidden()) {
        shownWindows_.push_back(window);
        return;
    }
    if (keyWindow_.lock() == window)
        keyWindow_.reset();
}

}  // namespace uikit
