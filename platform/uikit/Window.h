#pragma once

#include <memory>

#include "platform/uikit/Touch.h"
#include "platform/uikit/View.h"

namespace uikit {

class ViewController;

// Window levels: windows of a higher level are in front.
inline constexpr double kWindowLevelNormal = 0;
inline constexpr double kWindowLevelStatusBar = 1000;
inline constexpr double kWindowLevelAlert = 2000;

// The root of a view tree on screen. A window starts hidden; its bounds are
// its frame's size, so its coordinates are those of the screen when it sits at
// the origin. Windows register with their process's application, which keeps
// the shown ones alive and knows the one key window.
class Window : public View {
  public:
    Window();
    ~Window() override;

    // Sets the frame and registers the window with the application.
    bool initWithFrame(Rect frame) override;

    double windowLevel() const { return windowLevel_; }
    void setWindowLevel(double level) { windowLevel_ = level; }

    // The screen's areas kept clear of the system's bars; a window covers the
    // whole screen here, so it has the screen's bottom inset.
    EdgeInsets safeAreaInsets() const;

    // Shows the window and makes it the application's key window; the previous
    // key window stops being key.
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    // Hiding the key window leaves the application with none.
    void setHidden(bool hidden) override;

    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
    // Keeps the controller and puts its view, loaded now, in the window in
    // place of the previous root's view.
    void setRootViewController(std::shared_ptr<ViewController> controller);

    // The application ends the window's responder chain.
    std::shared_ptr<Responder> nextResponder() const override;

    // Touch delivery, as the system's event dispatch does it: a touch lands on
    // the view the window's hit test picks and stays with that view until it
    // ends or is cancelled. A touch that no view took goes nowhere. Moving,
    // ending or cancelling a touch that has already ended does nothing.
    std::shared_ptr<Touch> beginTouch(Point locationInWindow, double force = 0);
    void moveTouch(const std::shared_ptr<Touch>& touch, Point locationInWindow, double force = 0);
    void endTouch(const std::shared_ptr<Touch>& touch, Point locationInWindow);
    void cancelTouch(const std::shared_ptr<Touch>& touch);
    // A touch that begins and ends at one point; answers the view it landed on.
    std::shared_ptr<View> tap(Point locationInWindow);

  private:
    void registerWithApplication();

    double windowLevel_ = kWindowLevelNormal;
    std::shared_ptr<ViewController> rootViewController_;
};

}  // namespace uikit
