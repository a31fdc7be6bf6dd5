/*
 * Reads and changes the device's settings file, found on the host, as a property list dictionary.
 * read tells a missing file apart from one that does not read as a dictionary. set and remove read
 * the whole dictionary, change one key and write it all back.
 */
#include "sim/scenario/SettingsFile.h"

#include <fstream>
#include <system_error>

#include "overlay/QLEWindow.h"
#include "platform/device/Device.h"
#include "platform/foundation/PropertyList.h"
#include "sim/scenario/ScenarioValue.h"

namespace sim {

SettingsFile::SettingsFile(const device::Device& device)
    : path_(device.fileSystem().hostPath(quillet::QLEWindow::settingsPath())) {}

SettingsFile::Contents SettingsFile::read() const {
    std::error_code error;
    // A failing existence check counts the same as a missing file.
    if (!std::filesystem::exists(path_, error))
        return {};
    std::optional<foundation::Dictionary> values = foundation::readDictionaryFile(path_);
    if (!values)
        return {State::unreadable, {}};
    return {State::readable, std::move(*values)};
}

bool SettingsFile::set(const std::string& key, foundation::Value value) const {
    // A missing or unreadable file gives no values, so the write replaces it with a dictionary
    // that holds only this key.
    foundation::Dictionary values = read().values;
    values[key] = std::move(value);
    return write(std::move(values));
}

bool SettingsFile::remove(std::string_view key) const {
    Contents contents = read();
    // A missing or unreadable file is left as it is, and the call still counts as done.
    if (contents.state != State::readable)
        return true;
    if (auto found = contents.values.find(key); found != contents.values.end())
        contents.values.erase(found);
    return write(std::move(contents.values));
}

bool SettingsFile::erase() const {
    std::error_code error;
    std::filesystem::remove(path_, error);
    // Having no file to remove is not an error, so erasing twice still succeeds.
    return !error;
}

bool SettingsFile::writeGarbage() const {
    std::ofstream file(path_, std::ios::binary | std::ios::trunc);
    file << "this is no property list\n";
    return static_cast<bool>(file.flush());
}

std::string SettingsFile::describe(const std::string& key) const {
    const Contents contents = read();
    switch (contents.state) {
        case State::missing:
            return "no settings file";
        case State::unreadable:
            return "a settings file that is no dictionary";
        case State::readable:
            break;
    }
    const auto found = contents.values.find(key);
    if (found == contents.values.end())
        return "no " + key + " in the settings file";
    return key + " = " + ScenarioValue::describe(found->second);
}

bool SettingsFile::write(foundation::Dictionary values) const {
    return foundation::writePropertyListFile(foundation::Value(std::move(values)), path_, true);
}

}  // namespace sim
