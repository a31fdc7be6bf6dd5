#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/Responder.h"

namespace uikit {

class NavigationController;
class NavigationItem;
class TabBarController;
class View;

// Manages one screen: its view, loaded on first use, its place among
// container controllers (parent and children) and the screens it presents
// modally. Parents and presenters are held weakly; children and presented
// controllers are owned.
//
// Presentation follows the platform's full-screen rules: the controller at
// the top of the caller's parent chain does the presenting, and a child
// answers for the presentations of its ancestors both ways (what they present
// and who presented them).
class ViewController : public Responder {
  public:
    using Completion = std::function<void()>;

    ViewController();
    explicit ViewController(std::string title);
    ~ViewController() override;

    const std::string& title() const { return title_; }
    // Also the navigation item's title.
    void setTitle(std::string title);
    // The title of the screen this controller puts on view: its own, or for a
    // container that of the child it shows.
    virtual std::string screenTitle() const;
    // Records the system effect `verb "T"`, T being the screen title.
    void recordScreenEffect(std::string_view verb) const;

    // The root view, made by loadView and followed by viewDidLoad on first use.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded();
    // Makes a plain screen-sized view; a subclass may set its own instead.
    virtual void loadView();
    virtual void viewDidLoad();
    void setView(std::shared_ptr<View> view) { view_ = std::move(view); }

    std::shared_ptr<NavigationItem> navigationItem() const { return navigationItem_; }

    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const {
        return children_;
    }
    // Takes `child` from any old parent and adds it last. A controller cannot
    // hold itself or one of its ancestors.
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    void removeFromParentViewController();

    // The nearest ancestor of each kind; a nested container answers the outer one.
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;

    // What this controller or its nearest presenting ancestor presents.
    std::shared_ptr<ViewController> presentedViewController() const;
    // Who presented this controller or its nearest presented ancestor.
    std::shared_ptr<ViewController> presentingViewController() const;

    // Presents `controller` over the top of this one's parent chain and loads
    // its view. Refused, with a warning in the log, while that controller
    // already presents; refused silently for a controller that is already
    // presented, has a parent, or is that controller or one it sits over. The
    // completion runs in a later turn of the main queue.
    void presentViewController(const std::shared_ptr<ViewController>& controller,
                               bool animated,
                               Completion completion);
    // When this controller (or an ancestor) presents, dismisses what it
    // presents, with everything that presents in turn; otherwise, when it is
    // presented (or a child of a presented controller), asks its presenter to
    // dismiss it. Each controller dismissed records the effect
    // `dismissed "T"` with its screen title, the top one first. The
    // completion runs in a later turn of the main queue, when something was
    // dismissed.
    void dismissViewControllerAnimated(bool animated, Completion completion);

  protected:
    // This controller as a shared object; nothing while it is not owned by one.
    std::shared_ptr<ViewController> self() const;
    // The child whose screen a container shows; its view loads with the
    // container's.
    virtual std::shared_ptr<ViewController> shownChildViewController() const;
    // Replaces the children; nothing and repeated controllers are left out.
    void setChildViewControllers(const std::vector<std::shared_ptr<ViewController>>& children);
    // A container calls this when it shows another child: the child's view
    // loads when the container's is loaded, as the platform loads a view that
    // comes on screen.
    void shownChildViewControllerChanged();

  private:
    std::shared_ptr<ViewController> rootOfParentChain();
    void dismissPresentedViewController(Completion completion);

    std::string title_;
    std::shared_ptr<View> view_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
};

}  // namespace uikit
