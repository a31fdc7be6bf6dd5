/*
 * Registers FormViewController in the runtime class table under UIViewController, with a factory
 * for that class.
 */
#include "platform/forms/Classes.h"

#include "platform/forms/FormViewController.h"

namespace forms {

void registerClasses(runtime::ClassTable& table) {
    table.define("FormViewController", "UIViewController",
                 runtime::factoryOf<FormViewController>());
}

}  // namespace forms
