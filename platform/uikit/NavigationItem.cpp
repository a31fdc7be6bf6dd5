/*
 * Holds a navigation bar's title and right button.
 */
#include "platform/uikit/NavigationItem.h"

#include "platform/uikit/BarButtonItem.h"

namespace uikit {

NavigationItem::NavigationItem() = default;

NavigationItem::~NavigationItem() = default;

}  // namespace uikit
