#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace sim {

// The folder the user chose for a device's files cannot hold them; the text
// names it and says why. quillet-sim ends as for an argument it cannot use.
class UnusableFolder : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;

    // A folder that temporary device folders are made in, named as the user
    // knows it ("TMPDIR /x", "/tmp").
    static UnusableFolder forTemporaryFolders(const std::string& place,
                                              const std::error_code& reason);
    // The --root folder.
    static UnusableFolder forDeviceRoot(const std::filesystem::path& root,
                                        const std::error_code& reason);
};

}  // namespace sim
