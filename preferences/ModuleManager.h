#pragma once

#include "platform/uikit/ViewController.h"

namespace quillet {

// The module manager page, opened from the root page. Its rows come with the
// module manager's own change; until then the page is empty.
class ModuleManager : public uikit::ViewController {
  public:
    ModuleManager();
    ~ModuleManager() override;

    // Defines the class in the current process.
    static void registerClass();
};

}  // namespace quillet
