/*
 * Builds settings rows and sends their messages. make allocates a specifier, sets its properties
 * and then its weak target, and fromItem then fills the list choices, which needs that target.
 * Every getter, setter, action and data-source call goes through sendToTarget. It reads the
 * selector text from the properties, drops the call when the target is gone or does not answer it,
 * and appends this specifier as the last argument. Answers come back as std::any and become Values
 * through propertyListObject.
 */
#include "platform/settingsapp/PSSpecifier.h"

#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Messaging.h"
#include "platform/settingsapp/PropertyListObject.h"

namespace settingsapp {

PSSpecifier::PSSpecifier() = default;

PSSpecifier::~PSSpecifier() = default;

std::shared_ptr<PSSpecifier> PSSpecifier::make(foundation::Dictionary properties,
                                               const runtime::Id& target) {
    auto specifier = runtime::allocAsOrMake<PSSpecifier>("PSSpecifier");
    specifier->setProperties(std::move(properties));
    specifier->setTarget(target);
    return specifier;
}

std::shared_ptr<PSSpecifier> PSSpecifier::fromItem(foundation::Dictionary item,
                                                   const runtime::Id& target) {
    std::shared_ptr<PSSpecifier> specifier = make(std::move(item), target);
    // Read after make has set the target, since the data sources are sent to it.
    foundation::Array values = specifier->choices("valuesDataSource", "validValues");
    foundation::Array titles = specifier->choices("titlesDataSource", "validTitles");
    specifier->setValues(std::move(values), std::move(titles));
    return specifier;
}

const foundation::Value& PSSpecifier::propertyForKey(std::string_view key) const {
    // A static empty Value lets a missing key be returned by reference, just like a found one.
    static const foundation::Value none;
    auto found = properties_.find(key);
    return found == properties_.end() ? none : found->second;
}

void PSSpecifier::setProperty(foundation::Value value, std::string key) {
    properties_[std::move(key)] = std::move(value);
}

std::string PSSpecifier::textProperty(std::string_view key) const {
    const std::string* text = propertyForKey(key).asString();
    return text ? *text : std::string();
}

void PSSpecifier::setValues(foundation::Array values, foundation::Array titles) {
    values_ = std::move(values);
    titles_ = std::move(titles);
}

foundation::Value PSSpecifier::titleForValue(const foundation::Value& value) const {
    if (value.isNone())
        return {};
    // Values are matched by their description text, not their type, and the first match wins. With
    // values [0, 1, 2] and titles ["Off", "On"], the value 2 finds no title and is shown as 2
    // itself.
    const std::string text = value.description();
    for (std::size_t index = 0; index < values_.size(); ++index) {
        if (values_[index].description() == text)
            return index < titles_.size() ? titles_[index] : values_[index];
    }
    return {};
}

foundation::Value PSSpecifier::performGetter() {
    std::any answer;
    if (!sendToTarget(textProperty("get"), {}, &answer))
        return {};
    return propertyListObject(answer);
}

bool PSSpecifier::performSetter(const foundation::Value& value) {
    return sendToTarget(textProperty("set"), {value}, nullptr);
}

bool PSSpecifier::performAction() {
    return sendToTarget(textProperty("action"), {}, nullptr);
}

foundation::Array PSSpecifier::choices(std::string_view dataSourceKey, std::string_view listKey) {
    std::any answer;
    // If the data source can't be sent, the item's own list is used. If it is sent but answers
    // anything other than an array, the result is an empty array, not the item's list.
    const foundation::Value list = sendToTarget(textProperty(dataSourceKey), {}, &answer)
                                       ? propertyListObject(answer)
                                       : propertyForKey(listKey);
    const foundation::Array* array = list.asArray();
    return array ? *array : foundation::Array();
}

bool PSSpecifier::sendToTarget(std::string_view selector,
                               runtime::Arguments arguments,
                               std::any* result) {
    // Locking once keeps the target alive for the whole send.
    const runtime::Id target = target_.lock();
    // A list that names an operation its page lacks leaves the row inert
    // rather than stopping the Settings app.
    if (selector.empty() || !target || !target->respondsToSelector(selector))
        return false;
    // Caller arguments come first, so a setter receives (value, specifier). The pointer is null
    // when this specifier is not owned by a shared_ptr.
    arguments.push_back(weak_from_this().lock());
    std::any answer = runtime::send(target, selector, std::move(arguments));
    if (result)
        *result = std::move(answer);
    return true;
}

}  // namespace settingsapp
