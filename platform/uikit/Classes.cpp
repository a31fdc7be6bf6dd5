/*
 * Defines the core runtime classes of the framework and binds their selector texts to C++ members,
 * so that messages sent by name, or hooked by other code, reach View, Window, Label,
 * ViewController and its containers, and Application. Each class names its superclass as text, and
 * here each superclass is defined before any of its subclasses, from NSObject downward. A class
 * created with defineNew gets its messages added; a class made with define gets only a factory.
 * The table classes are registered last through registerTableClasses.
 */
#include "platform/uikit/Classes.h"

#include "platform/runtime/Messaging.h"
#include "platform/uikit/AlertController.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/NavigationItem.h"
#include "platform/uikit/TabBarController.h"
#include "platform/uikit/VisualEffectView.h"
#include "platform/uikit/Window.h"

namespace uikit {

namespace {

// Geometry, visibility and hierarchy messages; binding them by selector means that calls made
// through the runtime, and hooks on them, go through these entries.
void addViewMethods(runtime::Class& view) {
    using runtime::implementationOf;
    // initWithFrame: is bound straight to the member, whereas UITableView's initWithFrame:style:
    // is written out by hand to unpack its enum argument.
    view.setMethod("initWithFrame:", implementationOf(&View::initWithFrame));
    view.setMethod("frame", implementationOf(&View::frame));
    view.setMethod("setFrame:", implementationOf(&View::setFrame));
    view.setMethod("bounds", implementationOf(&View::bounds));
    view.setMethod("center", implementationOf(&View::center));
    view.setMethod("setCenter:", implementationOf(&View::setCenter));
    view.setMethod("alpha", implementationOf(&View::alpha));
    view.setMethod("setAlpha:", implementationOf(&View::setAlpha));
    view.setMethod("isHidden", implementationOf(&View::isHidden));
    view.setMethod("setHidden:", implementationOf(&View::setHidden));
    view.setMethod("superview", implementationOf(&View::superview));
    view.setMethod("addSubview:", implementationOf(&View::addSubview));
    view.setMethod("removeFromSuperview", implementationOf(&View::removeFromSuperview));
    // hitTest:withEvent: maps to View::hitTest, so a hit test sent by name takes the same path as
    // a direct C++ call.
    view.setMethod("hitTest:withEvent:", implementationOf(&View::hitTest));
}

// Window messages: key status and visibility are also tracked in Application, which Window keeps
// up to date through addWindow, makeKeyWindow and windowVisibilityChanged.
void addWindowMethods(runtime::Class& window) {
    using runtime::implementationOf;
    window.setMethod("makeKeyAndVisible", implementationOf(&Window::makeKeyAndVisible));
    window.setMethod("isKeyWindow", implementationOf(&Window::isKeyWindow));
    window.setMethod("windowLevel", implementationOf(&Window::windowLevel));
    window.setMethod("setWindowLevel:", implementationOf(&Window::setWindowLevel));
    window.setMethod("rootViewController", implementationOf(&Window::rootViewController));
    window.setMethod("setRootViewController:", implementationOf(&Window::setRootViewController));
    window.setMethod("safeAreaInsets", implementationOf(&Window::safeAreaInsets));
}

// UILabel exposes only its text by selector.
void addLabelMethods(runtime::Class& label) {
    using runtime::implementationOf;
    label.setMethod("text", implementationOf(&Label::text));
    label.setMethod("setText:", implementationOf(&Label::setText));
}

// These messages cover the title, the view, parent and child containment, the enclosing navigation
// or tab-bar controller, and modal presentation in both directions.
void addViewControllerMethods(runtime::Class& controller) {
    using runtime::implementationOf;
    controller.setMethod("title", implementationOf(&ViewController::title));
    controller.setMethod("setTitle:", implementationOf(&ViewController::setTitle));
    controller.setMethod("view", implementationOf(&ViewController::view));
    controller.setMethod("navigationItem", implementationOf(&ViewController::navigationItem));
    controller.setMethod("parentViewController",
                         implementationOf(&ViewController::parentViewController));
    controller.setMethod("childViewControllers",
                         implementationOf(&ViewController::childViewControllers));
    controller.setMethod("addChildViewController:",
                         implementationOf(&ViewController::addChildViewController));
    controller.setMethod("removeFromParentViewController",
                         implementationOf(&ViewController::removeFromParentViewController));
    controller.setMethod("navigationController",
                         implementationOf(&ViewController::navigationController));
    controller.setMethod("tabBarController", implementationOf(&ViewController::tabBarController));
    controller.setMethod("presentedViewController",
                         implementationOf(&ViewController::presentedViewController));
    controller.setMethod("presentingViewController",
                         implementationOf(&ViewController::presentingViewController));
    // Presentation and dismissal are bound directly, so the animated flag and the completion
    // travel as runtime arguments to the C++ members.
    controller.setMethod("presentViewController:animated:completion:",
                         implementationOf(&ViewController::presentViewController));
    controller.setMethod("dismissViewControllerAnimated:completion:",
                         implementationOf(&ViewController::dismissViewControllerAnimated));
}

// Navigation stack messages: the whole list, its top, a push, and a pop.
void addNavigationControllerMethods(runtime::Class& navigation) {
    using runtime::implementationOf;
    navigation.setMethod("initWithRootViewController:",
                         implementationOf(&NavigationController::initWithRootViewController));
    navigation.setMethod("viewControllers",
                         implementationOf(&NavigationController::viewControllers));
    navigation.setMethod("setViewControllers:",
                         implementationOf(&NavigationController::setViewControllers));
    navigation.setMethod("topViewController",
                         implementationOf(&NavigationController::topViewController));
    navigation.setMethod("pushViewController:animated:",
                         implementationOf(&NavigationController::pushViewController));
    navigation.setMethod("popViewControllerAnimated:",
                         implementationOf(&NavigationController::popViewControllerAnimated));
}

// A tab selection can be read or set either by controller or by index, and each form has its own
// setter.
void addTabBarControllerMethods(runtime::Class& tabBar) {
    using runtime::implementationOf;
    tabBar.setMethod("viewControllers", implementationOf(&TabBarController::viewControllers));
    tabBar.setMethod("setViewControllers:",
                     implementationOf(&TabBarController::setViewControllers));
    tabBar.setMethod("selectedViewController",
                     implementationOf(&TabBarController::selectedViewController));
    tabBar.setMethod("setSelectedViewController:",
                     implementationOf(&TabBarController::setSelectedViewController));
    tabBar.setMethod("selectedIndex", implementationOf(&TabBarController::selectedIndex));
    tabBar.setMethod("setSelectedIndex:", implementationOf(&TabBarController::setSelectedIndex));
}

// Besides keyWindow and windows, UIApplication gets a class method, sharedApplication, rather than
// an instance method.
void addApplicationMethods(runtime::Class& application) {
    using runtime::implementationOf;
    application.setMethod("keyWindow", implementationOf(&Application::keyWindow));
    application.setMethod("windows", implementationOf(&Application::windows));
    // The class method ignores the receiving class and its arguments and answers
    // Application::shared(), which creates the process's application on its first call.
    application.setClassMethod("sharedApplication",
                               [](runtime::Class&, runtime::Arguments&) -> std::any {
                                   return runtime::Id(Application::shared());
                               });
}

}  // namespace

// NSObject is the root and has an empty superclass name; its init answers the receiver unchanged,
// and Application::launch sends init by selector, so a subclass that replaces init decides what
// becomes the application.
void registerClasses(runtime::ClassTable& table) {
    if (auto* object = table.defineNew("NSObject", "", runtime::factoryOf<runtime::Object>()))
        object->setMethod(
            "init", [](const runtime::Id& self, runtime::Arguments&) -> std::any { return self; });
    // UIResponder, UIImageView, UIVisualEffectView and UIAlertController get only a factory:
    // define adds no messages and leaves an existing definition in place.
    table.define("UIResponder", "NSObject", runtime::factoryOf<Responder>());
    if (auto* view = table.defineNew("UIView", "UIResponder", runtime::factoryOf<View>()))
        addViewMethods(*view);
    if (auto* window = table.defineNew("UIWindow", "UIView", runtime::factoryOf<Window>()))
        addWindowMethods(*window);
    if (auto* label = table.defineNew("UILabel", "UIView", runtime::factoryOf<Label>()))
        addLabelMethods(*label);
    table.define("UIImageView", "UIView", runtime::factoryOf<ImageView>());
    table.define("UIVisualEffectView", "UIView", runtime::factoryOf<VisualEffectView>());
    if (auto* controller = table.defineNew("UIViewController", "UIResponder",
                                           runtime::factoryOf<ViewController>()))
        addViewControllerMethods(*controller);
    if (auto* navigation = table.defineNew("UINavigationController", "UIViewController",
                                           runtime::factoryOf<NavigationController>()))
        addNavigationControllerMethods(*navigation);
    if (auto* tabBar = table.defineNew("UITabBarController", "UIViewController",
                                       runtime::factoryOf<TabBarController>()))
        addTabBarControllerMethods(*tabBar);
    table.define("UIAlertController", "UIViewController", runtime::factoryOf<AlertController>());
    // UIApplication is the default principal class name, so this registration lets launch() and
    // shared() allocate an Application through the runtime when no other principal class is set.
    if (auto* application =
            table.defineNew("UIApplication", "UIResponder", runtime::factoryOf<Application>()))
        addApplicationMethods(*application);
    // The table classes come last because their superclass names, UIView and UIViewController, are
    // defined above.
    registerTableClasses(table);
}

}  // namespace uikit
