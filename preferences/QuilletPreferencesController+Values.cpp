/*
 * Value reading and writing for the root page's specifiers, through SpecifierFile with announcing
 * on.
 */
#include "preferences/QuilletPreferencesController.h"

#include "platform/settingsapp/PSSpecifier.h"
#include "preferences/SpecifierFile.h"

namespace quillet {

std::optional<foundation::Dictionary> QuilletPreferencesController::initDictionaryWithFile(
    std::string& file) {
    return SpecifierFile::initDictionaryWithFile(file);
}

foundation::Value QuilletPreferencesController::getValueForSpecifier(
    const std::shared_ptr<settingsapp::PSSpecifier>& specifier) {
    const foundation::Value key =
        specifier ? specifier->propertyForKey("key") : foundation::Value();
    // Two keys always answer fixed values, whatever the file holds.
    if (key == foundation::Value("TemplateVersionExample"))
        return foundation::Value("1.0");
    if (key == foundation::Value("NameOfAnExampleSetting"))
        return foundation::Value("ValueOfAnExampleSetting");
    foundation::Value stored = SpecifierFile::readValue(specifier);
    // A stored value wins over the fallback below; other keys with nothing stored answer none.
    if (!stored.isNone())
        return stored;
    if (key == foundation::Value("TextExample"))
        return foundation::Value("Go Red Sox!");
    return {};
}

void QuilletPreferencesController::setValue(
    foundation::Value value,
    const std::shared_ptr<settingsapp::PSSpecifier>& specifier) {
    // The fixed-value key is never written, matching its fixed read above.
    if (specifier &&
        specifier->propertyForKey("key") == foundation::Value("NameOfAnExampleSetting"))
        return;
    // true announces the change, unlike the module page's false.
    SpecifierFile::writeValue(value, specifier, true);
}

}  // namespace quillet
