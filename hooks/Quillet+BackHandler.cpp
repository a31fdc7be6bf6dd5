#include "hooks/HookState.h"
#include "hooks/QuilletHooks.h"

namespace quillet {

namespace {

std::any isModal(const runtime::Id&, runtime::Arguments&) {
    return false;
}

std::any applicationInit(const runtime::Id& self, runtime::Arguments& arguments) {
    return callReplaced("init", self, arguments);
}

}  // namespace

void installBackHandler(runtime::Class* application) {
    if (!application)
        return;
    application->addMethod("isModal:", isModal);
    hookMethod(application, "init", applicationInit);
}

}  // namespace quillet
