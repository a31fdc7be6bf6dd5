#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/NavigationController.h"
#include "platform/uikit/ViewController.h"
#include "tests/platform/uikit/UIKitFixture.h"

namespace uikit {

// Controllers made through the runtime, as the platform makes them, and the
// effects they record.
class ViewControllerFixture : public UIKitFixture {
  protected:
    static std::shared_ptr<ViewController> screen(std::string title);
    static std::shared_ptr<NavigationController> navigation(
        const std::vector<std::shared_ptr<ViewController>>& screens);

    std::vector<std::string> effects();
};

}  // namespace uikit
