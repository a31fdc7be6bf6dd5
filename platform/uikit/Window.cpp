/*
 * Links windows to the application: a window registers when it is initialised and on each show or
 * hide, reports every visibility change, and hands over the key-window role. It swaps root
 * controller views. It delivers touches by hit-testing once when a touch begins, then sending each
 * later phase to the view chosen then.
 */
#include "platform/uikit/Window.h"

#include "platform/device/System.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Event.h"
#include "platform/uikit/Screen.h"
#include "platform/uikit/ViewController.h"

namespace uikit {

Window::Window() {
    // The qualified call bypasses this class's override, so a window under construction neither
    // registers nor reports a visibility change to the application.
    View::setHidden(true);
}

Window::~Window() = default;

bool Window::initWithFrame(Rect frame) {
    View::initWithFrame(frame);
    registerWithApplication();
    return true;
}

EdgeInsets Window::safeAreaInsets() const {
    return EdgeInsets{0, 0, Screen::main().bottomSafeAreaInset(), 0};
}

void Window::makeKeyAndVisible() {
    // Shown first, so the application has heard of the visibility change before the window becomes
    // key.
    setHidden(false);
    Application::shared()->makeKeyWindow(std::static_pointer_cast<Window>(self()));
}

bool Window::isKeyWindow() const {
    return Application::shared()->keyWindow().get() == this;
}

void Window::setHidden(bool hidden) {
    View::setHidden(hidden);
    registerWithApplication();
    Application::shared()->windowVisibilityChanged(std::static_pointer_cast<Window>(self()));
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    // Setting the current root again leaves its view where it is.
    if (controller == rootViewController_)
        return;
    // An unloaded old view is not touched, since asking for it would load it, and one already
    // moved to another superview is left there.
    if (rootViewController_ && rootViewController_->isViewLoaded()) {
        std::shared_ptr<View> oldView = rootViewController_->view();
        if (oldView->superview().get() == this)
            oldView->removeFromSuperview();
    }
    rootViewController_ = std::move(controller);
    // A null controller just empties the window.
    if (!rootViewController_)
        return;
    std::shared_ptr<View> view = rootViewController_->view();
    view->setFrame(bounds());
    addSubview(view);
}

std::shared_ptr<Responder> Window::nextResponder() const {
    return Application::shared();
}

std::shared_ptr<Touch> Window::beginTouch(Point locationInWindow, double force) {
    const double now = device::mediaTime();
    const Event probe(now, {});
    // The hit test gets an event with no touches, as the touch does not exist yet.
    std::shared_ptr<View> view = hitTest(locationInWindow, &probe);
    auto touch = std::make_shared<Touch>(view, std::static_pointer_cast<Window>(self()),
                                         locationInWindow, force, now);
    // With no view hit, the touch is still made and returned, but no view receives its begin.
    if (view) {
        const Event event(now, {touch});
        view->touchesBegan({touch}, &event);
    }
    return touch;
}

void Window::moveTouch(const std::shared_ptr<Touch>& touch, Point locationInWindow, double force) {
    if (!touch || !touch->isActive())
        return;
    const double now = device::mediaTime();
    // The view stays the one hit at the start; the new point is not hit-tested again.
    touch->update(TouchPhase::moved, locationInWindow, force, now);
    if (auto view = touch->view()) {
        const Event event(now, {touch});
        view->touchesMoved({touch}, &event);
    }
}

void Window::endTouch(const std::shared_ptr<Touch>& touch, Point locationInWindow) {
    if (!touch || !touch->isActive())
        return;
    const double now = device::mediaTime();
    touch->update(TouchPhase::ended, locationInWindow, 0, now);
    if (auto view = touch->view()) {
        const Event event(now, {touch});
        view->touchesEnded({touch}, &event);
    }
}

void Window::cancelTouch(const std::shared_ptr<Touch>& touch) {
    if (!touch || !touch->isActive())
        return;
    const double now = device::mediaTime();
    // Cancelling keeps the touch's last location.
    touch->update(TouchPhase::cancelled, touch->locationInWindow(), 0, now);
    if (auto view = touch->view()) {
        const Event event(now, {touch});
        view->touchesCancelled({touch}, &event);
    }
}

std::shared_ptr<View> Window::tap(Point locationInWindow) {
    std::shared_ptr<Touch> touch = beginTouch(locationInWindow);
    endTouch(touch, locationInWindow);
    // Null when the touch hit no view.
    return touch->view();
}

void Window::registerWithApplication() {
    // Skipped while the window has no owning pointer yet.
    if (auto window = std::static_pointer_cast<Window>(self()))
        Application::shared()->addWindow(window);
}

}  // namespace uikit
