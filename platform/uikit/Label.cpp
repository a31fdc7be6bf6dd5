/*
 * Labels are built with touches turned off.
 */
#include "platform/uikit/Label.h"

namespace uikit {

Label::Label() {
    setUserInteractionEnabled(false);
}

Label::~Label() = default;

}  // namespace uikit
