#include "preferences/ModuleManager.h"

#include "platform/runtime/ClassTable.h"

namespace quillet {

ModuleManager::ModuleManager() = default;

ModuleManager::~ModuleManager() = default;

void ModuleManager::registerClass() {
    runtime::ClassTable::current().define("ModuleManager", "UIViewController",
                                          runtime::factoryOf<ModuleManager>());
}

}  // namespace quillet
