#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace device {
class Device;
}

namespace sim {

// The library's settings file on a device, as a scenario writes it behind
// the system's back (no notification) and reads it for its checks.
class SettingsFile {
  public:
    enum class State { missing, unreadable, readable };

    struct Contents {
        State state = State::missing;
        foundation::Dictionary values;
    };

    explicit SettingsFile(const device::Device& device);

    Contents read() const;
    // Each answers false when the file could not be written. Setting a key
    // reads the file, sets the key and writes it back whole; a missing or
    // unreadable file counts as empty.
    bool set(const std::string& key, foundation::Value value) const;
    bool remove(std::string_view key) const;
    bool erase() const;
    // Bytes that are no property list.
    bool writeGarbage() const;

    // "found" texts of the checks: the key's value, or why there is none.
    std::string describe(const std::string& key) const;

  private:
    bool write(foundation::Dictionary values) const;

    std::filesystem::path path_;
};

}  // namespace sim
