#include "overlay/OverlayClasses.h"

#include "overlay/IndicatorView.h"
#include "overlay/QLEWindow.h"

namespace quillet {

void registerOverlayClasses(ModuleSet) {
    QLEWindow::registerClass();
    IndicatorView::registerClass();
}

}  // namespace quillet
