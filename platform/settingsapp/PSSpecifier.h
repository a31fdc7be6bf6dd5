#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Object.h"

namespace settingsapp {

// One row of a settings page, made from one item of a specifier list: every
// key of the item is among its properties. Its accessors, action and list data
// sources are selector texts that its target answers; the target (the page)
// is held weakly, since the page keeps its specifiers.
class PSSpecifier : public runtime::Object {
  public:
    PSSpecifier();
    ~PSSpecifier() override;

    // A specifier allocated through the runtime's PSSpecifier class where it
    // is known.
    static std::shared_ptr<PSSpecifier> make(foundation::Dictionary properties,
                                             const runtime::Id& target);
    // The specifier of one item of a specifier list, with its list choices
    // read from the target's data sources or the item itself.
    static std::shared_ptr<PSSpecifier> fromItem(foundation::Dictionary item,
                                                 const runtime::Id& target);

    const foundation::Dictionary& properties() const { return properties_; }
    void setProperties(foundation::Dictionary properties) { properties_ = std::move(properties); }
    // Nothing when absent.
    const foundation::Value& propertyForKey(std::string_view key) const;
    void setProperty(foundation::Value value, std::string key);
    // A property that is text, else empty.
    std::string textProperty(std::string_view key) const;

    // The row's label ("label") and its cell type ("cell", as PSSwitchCell).
    std::string name() const { return textProperty("label"); }
    std::string cellType() const { return textProperty("cell"); }

    runtime::Id target() const { return target_.lock(); }
    void setTarget(const runtime::Id& target) { target_ = target; }

    // The choices of a list row, values and their titles in the same order:
    // from the target's data sources ("valuesDataSource", "titlesDataSource")
    // or else "validValues" / "validTitles"; titles default to the values.
    const foundation::Array& values() const { return values_; }
    const foundation::Array& titles() const { return titles_; }
    void setValues(foundation::Array values, foundation::Array titles);
    // The title shown for `value`: the title of the value whose text is the
    // same; nothing when no value matches.
    foundation::Value titleForValue(const foundation::Value& value) const;

    bool hasGetter() const { return !textProperty("get").empty(); }
    bool hasSetter() const { return !textProperty("set").empty(); }
    // The target's answer to the getter ("get"), sent with this specifier;
    // nothing without a getter or a target that answers it.
    foundation::Value performGetter();
    // Sends the setter ("set") with `value` and this specifier; false, sending
    // nothing, when there is no setter or the target does not answer it.
    bool performSetter(const foundation::Value& value);
    // Sends the action ("action") with this specifier; false as above.
    bool performAction();

  private:
    // What the target's data source named by `dataSourceKey` answers, else
    // the array under `listKey`.
    foundation::Array choices(std::string_view dataSourceKey, std::string_view listKey);
    // Sends `selector` to the target, with this specifier as the last
    // argument, when the target answers it.
    bool sendToTarget(std::string_view selector, runtime::Arguments arguments, std::any* result);

    foundation::Dictionary properties_;
    std::weak_ptr<runtime::Object> target_;
    foundation::Array values_;
    foundation::Array titles_;
};

}  // namespace settingsapp
