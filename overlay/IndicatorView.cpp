/*
 * Base view of an overlay module: a blurred round disc with a centred template icon and a shadow,
 * whose action is a block run with its info. Touches reach the shared window only while it uses
 * the touch control style. performAction marks the window as performing and runs the block. It
 * then clears the button scaling and the flag after delays. The home-button release hook reads
 * that flag to keep the click that ran a module. registerClass exposes the name, icon and action
 * to the runtime by selector.
 */
#include "overlay/IndicatorView.h"

#include "overlay/QLEWindow.h"
#include "platform/device/System.h"
#include "platform/forms/FormViewController.h"
#include "platform/foundation/Format.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/uikit/BlurEffect.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/VisualEffectView.h"

namespace quillet {

IndicatorView::IndicatorView() = default;
IndicatorView::~IndicatorView() = default;

bool IndicatorView::initWithFrame(uikit::Rect frame) {
    // The view is placed 100 points below the asked frame, while preferedFrame_ keeps the frame as
    // asked: a y of 300 starts the view at 400.
    if (!uikit::View::initWithFrame({frame.x, frame.y + 100, frame.width, frame.height}))
        return false;

    auto disc = std::make_shared<uikit::VisualEffectView>();
    disc->initWithEffect(uikit::BlurEffect::effectWithStyle(uikit::BlurEffectStyle::regular));
    disc->setFrame(bounds());
    addSubview(disc);

    imgView_ = std::make_shared<uikit::ImageView>();
    imgView_->initWithFrame({0, 0, 25, 25});
    imgView_->setContentMode(uikit::ContentMode::scaleAspectFit);
    // A missing icon file leaves the image view without an image.
    if (std::shared_ptr<const uikit::Image> icon = iconImage())
        imgView_->setImage(icon->imageWithRenderingMode(uikit::ImageRenderingMode::alwaysTemplate));
    // The 25 by 25 icon is centred on the disc, which fills the view's bounds.
    imgView_->setCenter(disc->center());
    imgView_->setTintColor(uikit::Color::black());
    imgView_->setAlpha(0.75);
    addSubview(imgView_);

    preferedFrame_ = frame;

    // A radius of half the width makes the disc round for a square frame: a width of 50 gives 25.
    // The shifted frame keeps the asked width.
    disc->layer().setCornerRadius(this->frame().width * 0.5);
    disc->setClipsToBounds(true);

    layer().setShadowOpacity(0.5);
    layer().setShadowOffset({0, 0});
    layer().setShadowColor(uikit::Color::black());
    layer().setShadowRadius(8.0);
    return true;
}

void IndicatorView::touchesBegan(const std::vector<std::shared_ptr<uikit::Touch>>&,
                                 const uikit::Event*) {
    const std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow();
    // In any other control style the touch is not passed on here.
    if (window && window->controlStyle() == QLEWindow::ControlStyleTouch)
        window->handleModuleTouchDown(std::static_pointer_cast<IndicatorView>(shared_from_this()));
}

void IndicatorView::touchesEnded(const std::vector<std::shared_ptr<uikit::Touch>>&,
                                 const uikit::Event*) {
    const std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow();
    if (window && window->controlStyle() == QLEWindow::ControlStyleTouch)
        window->handleModuleTouchUp(std::static_pointer_cast<IndicatorView>(shared_from_this()));
}

// A cancelled touch sends nothing, so a touch down may be followed by no touch up.
void IndicatorView::touchesCancelled(const std::vector<std::shared_ptr<uikit::Touch>>&,
                                     const uikit::Event*) {}

std::string IndicatorView::extensionName() const {
    return "Module";
}

std::shared_ptr<const uikit::Image> IndicatorView::iconImage() const {
    return iconFileNamed(iconName());
}

std::shared_ptr<const uikit::Image> IndicatorView::iconFileNamed(std::string_view name) {
    // The icon path is the icon folder and the name joined by a slash.
    return uikit::Image::imageWithContentsOfFile(foundation::format("%@/%@", {kIconFolder, name}));
}

std::string IndicatorView::iconName() const {
    return "layers";
}

void IndicatorView::performAction() {
    device::log("[qle] performAction --v");
    // The flag is set before the block runs, so a home-button release during it goes to the
    // window.
    if (const std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow())
        window->setIsPreformingAction(true);
    if (block_)
        block_(info_);
    // Each delayed step looks the window up again when it fires, so a window gone by then is
    // skipped. The scaling goes at 0.2 seconds and the flag clears at 0.5.
    device::dispatchAfter(0.2, [] {
        if (const std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow())
            window->removeButtonScalingIfNeeded();
    });
    device::dispatchAfter(0.5, [] {
        if (const std::shared_ptr<QLEWindow> window = QLEWindow::sharedWindow())
            window->setIsPreformingAction(false);
    });
}

std::shared_ptr<forms::FormViewController> IndicatorView::settingsViewController() {
    // Made through the runtime, so that it is a view controller by class too.
    auto page = forms::FormViewController::make();
    page->setForm(forms::Form{});
    page->addSection(forms::FormSection("No Settings to Configure...",
                                        forms::kSectionRowsInsertable |
                                            forms::kSectionRowsDeletable |
                                            forms::kSectionRowsReorderable,
                                        "textFieldRow"));
    return page;
}

void IndicatorView::registerClass() {
    // IndicatorView is defined as a UIView subclass that the runtime builds through this class's
    // factory.
    runtime::Class& cls = runtime::ClassTable::current().define(
        "IndicatorView", "UIView", runtime::factoryOf<IndicatorView>());
    cls.setMethod("extensionName", runtime::implementationOf(&IndicatorView::extensionName));
    cls.setMethod("iconName", runtime::implementationOf(&IndicatorView::iconName));
    cls.setMethod("performAction", runtime::implementationOf(&IndicatorView::performAction));
    cls.setClassMethod("settingsViewController",
                       [](runtime::Class&, runtime::Arguments&) -> std::any {
                           return runtime::Id(settingsViewController());
                       });
}

}  // namespace quillet
