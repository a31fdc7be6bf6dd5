/*
 * Builds the device used by each UIKit test: a fresh device in the temporary folder, with a
 * SpringBoard process launched and made current. The runtime of that process is given the
 * framework's classes when the process launches.
 */
#include "tests/platform/uikit/UIKitFixture.h"

#include "platform/runtime/ClassTable.h"
#include "platform/uikit/Classes.h"

namespace uikit {

void UIKitFixture::TearDown() {
    // The scope was built on a process obtained from the device, so the scope is released first.
    scope_.reset();
    device_.reset();
}

void UIKitFixture::start(device::ScreenModel model) {
    scope_.reset();
    device_.reset();
    device_ =
        std::make_unique<device::Device>(device::DeviceOptions{folder_.path() / "device", model});
    // The observer is added before launch so that the first process gets the classes, and so does
    // any process launched later.
    device_->addLaunchObserver(
        [](device::Process&) { registerClasses(runtime::ClassTable::current()); });
    process_ = &device_->launch("SpringBoard", "com.apple.springboard");
    scope_ = std::make_unique<device::ProcessScope>(*process_);
}

std::shared_ptr<View> UIKitFixture::makeView(Rect frame) {
    auto view = runtime::allocAs<View>("UIView");
    view->initWithFrame(frame);
    return view;
}

}  // namespace uikit
