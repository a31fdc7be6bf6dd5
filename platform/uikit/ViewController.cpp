/*
 * Implements the controller lifecycle: loading the view lazily, the parent/child tree, and modal
 * presentation. view() calls loadViewIfNeeded, which runs loadView (falling back to the base
 * version), then viewDidLoad, then loads the shown child. Children are owned, and each keeps a
 * weak link to its parent that is set through self(). Presentation is done by the root of the
 * caller's parent chain: presented_ owns the controller on top and presenting_ points back weakly,
 * so stacked presentations form a chain that dismissal unwinds from the top. Completions are
 * posted with dispatchAsync instead of running inline.
 */
#include "platform/uikit/ViewController.h"

#include <algorithm>

#include "platform/device/CallRecord.h"
#include "platform/device/System.h"
#include "platform/runtime/ClassTable.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/NavigationItem.h"
#include "platform/uikit/Screen.h"
#include "platform/uikit/TabBarController.h"
#include "platform/uikit/View.h"

namespace uikit {

namespace {

// Wraps a title in double quotes for log lines and recorded effects.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The nearest ancestor of `controller` of type T.
template <typename T>
std::shared_ptr<T> nearestAncestor(const ViewController& controller) {
    // The walk starts at the parent, so the controller itself never matches, and the first
    // ancestor of type T going outward is returned.
    for (auto ancestor = controller.parentViewController(); ancestor;
         ancestor = ancestor->parentViewController()) {
        if (auto found = std::dynamic_pointer_cast<T>(ancestor))
            return found;
    }
    return nullptr;
}

// An empty completion is dropped. Any other is queued, so it runs after the current call has
// returned.
void runLater(ViewController::Completion completion) {
    if (completion)
        device::dispatchAsync(std::move(completion));
}

}  // namespace

// Every controller owns a navigation item from the moment it is constructed, so setTitle can
// always forward to it.
ViewController::ViewController() : navigationItem_(std::make_shared<NavigationItem>()) {}

ViewController::ViewController(std::string title) : ViewController() {
    setTitle(std::move(title));
}

ViewController::~ViewController() = default;

void ViewController::setTitle(std::string title) {
    // The title is copied into the navigation item before it is moved into title_; moving first
    // would hand the item an emptied string.
    navigationItem_->setTitle(title);
    title_ = std::move(title);
}

std::string ViewController::screenTitle() const {
    return title_;
}

void ViewController::recordScreenEffect(std::string_view verb) const {
    // For example, the verb "dismissed" with the title Settings records: dismissed "Settings".
    device::recordEffect(std::string(verb) + " " + quoted(screenTitle()));
}

std::shared_ptr<View> ViewController::view() {
    loadViewIfNeeded();
    return view_;
}

void ViewController::loadViewIfNeeded() {
    // A non-null view_ marks the view as loaded, so loadView and viewDidLoad run only once while
    // the view stays set.
    if (view_)
        return;
    loadView();
    // A subclass loadView that sets no view still ends up with a plain screen-sized one.
    if (!view_)
        ViewController::loadView();
    viewDidLoad();
    // The child loads after the parent's viewDidLoad, so the parent's setup is finished first.
    if (auto child = shownChildViewController())
        child->loadViewIfNeeded();
}

void ViewController::loadView() {
    view_ = runtime::allocAsOrMake<View>("UIView");
    view_->initWithFrame(Screen::main().bounds());
}

void ViewController::viewDidLoad() {}

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    // A null controller, this controller itself, or a controller that is already a child here is
    // ignored. Unlike addSubview, adding an existing child again does not move it to the end.
    if (!child || child.get() == this || child->parentViewController().get() == this)
        return;
    // Refuses to add any ancestor, which would turn the parent chain into a cycle.
    for (auto ancestor = parentViewController(); ancestor;
         ancestor = ancestor->parentViewController()) {
        if (ancestor == child)
            return;
    }
    // The child is detached from its old parent before it is linked here.
    child->removeFromParentViewController();
    children_.push_back(child);
    child->parent_ = self();
}

void ViewController::removeFromParentViewController() {
    std::shared_ptr<ViewController> parent = parent_.lock();
    parent_.reset();
    if (!parent)
        return;
    // The parent may hold the last reference; keep this controller alive
    // until this call returns.
    std::shared_ptr<ViewController> keepAlive = self();
    // The child is found by identity, so the parent keeps no entry for it.
    std::erase_if(parent->children_, [this](const auto& child) { return child.get() == this; });
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    return nearestAncestor<NavigationController>(*this);
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    return nearestAncestor<TabBarController>(*this);
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    // The walk starts at this controller and climbs the parents; the first one with something
    // presented answers. Example: a child of a controller that presents X gets X.
    for (const ViewController* controller = this; controller;
         controller = controller->parent_.lock().get()) {
        if (controller->presented_)
            return controller->presented_;
    }
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    for (const ViewController* controller = this; controller;
         controller = controller->parent_.lock().get()) {
        // The walk climbs the parents the same way, so the child of a presented controller reports
        // that controller's presenter.
        if (auto presenting = controller->presenting_.lock())
            return presenting;
    }
    return nullptr;
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller,
                                           bool animated,
                                           Completion completion) {
    // The call is recorded before any check, so refused calls are recorded as well.
    device::CallRecord::current().record("presentViewController:animated:completion:", {animated});
    std::shared_ptr<ViewController> presenter = rootOfParentChain();
    // Refused when the controller is null, when there is no root (this controller is not
    // shared-owned), or when the controller has a parent or is presented itself or through an
    // ancestor.
    if (!controller || !presenter || controller->parentViewController() ||
        controller->presentingViewController())
        return;
    // A controller that the presenter sits over cannot come on top of it.
    for (auto below = presenter; below; below = below->presenting_.lock()) {
        if (below == controller)
            return;
    }
    // A presenter holds only one presented controller at a time. A second request only logs the
    // three titles involved.
    if (presenter->presented_) {
        device::log("Warning: Attempt to present " + quoted(controller->screenTitle()) + " on " +
                    quoted(presenter->screenTitle()) + " which is already presenting " +
                    quoted(presenter->presented_->screenTitle()));
        return;
    }
    // The owning link goes down to the presented controller and a weak link comes back up.
    presenter->presented_ = controller;
    controller->presenting_ = presenter;
    // The presented controller's view loads right away, before the completion is queued.
    controller->loadViewIfNeeded();
    runLater(std::move(completion));
}

void ViewController::dismissViewControllerAnimated(bool animated, Completion completion) {
    device::CallRecord::current().record("dismissViewControllerAnimated:completion:", {animated});
    // Something is presented over this controller's chain, so it is dismissed by the controller
    // that presented it. Nothing further is done even if that presenter is gone.
    if (auto presented = presentedViewController()) {
        if (auto presenter = presented->presenting_.lock())
            presenter->dismissPresentedViewController(std::move(completion));
        return;
    }
    // Nothing is presented over this chain, so this controller, or the presented ancestor it
    // belongs to, asks its presenter to dismiss it.
    if (auto presenter = presentingViewController())
        presenter->dismissPresentedViewController(std::move(completion));
}

std::shared_ptr<ViewController> ViewController::self() const {
    return std::static_pointer_cast<ViewController>(
        std::const_pointer_cast<runtime::Object>(weak_from_this().lock()));
}

void ViewController::setChildViewControllers(
    const std::vector<std::shared_ptr<ViewController>>& children) {
    // The old children may be among the new ones; they stay alive meanwhile.
    const std::vector<std::shared_ptr<ViewController>> old = children_;
    // Iterates over a copy, because each removal erases entries from children_. The new children
    // are then added in order; nulls and repeats are left out by addChildViewController's own
    // rules.
    for (const auto& child : old)
        child->removeFromParentViewController();
    for (const auto& child : children)
        addChildViewController(child);
}

std::shared_ptr<ViewController> ViewController::shownChildViewController() const {
    return nullptr;
}

void ViewController::shownChildViewControllerChanged() {
    // If the container's view is not loaded yet, the child loads later, inside the container's
    // loadViewIfNeeded.
    if (!isViewLoaded())
        return;
    if (auto child = shownChildViewController())
        child->loadViewIfNeeded();
}

std::shared_ptr<ViewController> ViewController::rootOfParentChain() {
    // Climbs to the topmost parent. The result is empty when this controller is not owned by a
    // shared_ptr.
    std::shared_ptr<ViewController> root = self();
    while (root && root->parentViewController())
        root = root->parentViewController();
    return root;
}

void ViewController::dismissPresentedViewController(Completion completion) {
    // Everything presented over this controller goes, the top one first.
    std::vector<std::shared_ptr<ViewController>> stack;
    // Collects the presented chain downward: the first entry is presented by this controller and
    // the last is the top one.
    for (auto presented = presented_; presented; presented = presented->presented_)
        stack.push_back(presented);
    if (stack.empty())
        return;
    // Example: A presents B and B presents C, giving the stack [B, C]. C is dismissed first by
    // clearing B's presented_, then B by clearing A's presented_. The local stack keeps each
    // controller alive while its links are cleared and its effect is recorded.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const std::shared_ptr<ViewController>& presented = *it;
        if (auto presenter = presented->presenting_.lock())
            presenter->presented_.reset();
        presented->presenting_.reset();
        presented->recordScreenEffect("dismissed");
    }
    // Reached only when at least one controller was dismissed, so the completion is not queued
    // when nothing was presented.
    runLater(std::move(completion));
}

}  // namespace uikit
