#pragma once

#include <filesystem>
#include <memory>

namespace sim {

// A --root folder taken for the device of one run. A device is only ever
// made in a folder of its own: one that holds anything already is refused,
// so that nothing in it is overwritten. The taking is atomic: of the runs
// that try one folder at once, one takes it and the others change nothing
// in it. Until it is kept, the claim undoes itself as it ends: what the run
// made in the folder goes, and so does the folder when the run made it.
class DeviceRootClaim {
  public:
    // The claim, or none when `root` is neither new nor empty (another run's
    // claim among what it may hold). Throws UnusableFolder when the folder
    // cannot be made, or nothing can be made in it.
    static std::unique_ptr<DeviceRootClaim> take(const std::filesystem::path& root);

    ~DeviceRootClaim();
    DeviceRootClaim(const DeviceRootClaim&) = delete;
    DeviceRootClaim& operator=(const DeviceRootClaim&) = delete;

    // The device is made: the folder stays with all that is in it.
    void keep() { kept_ = true; }

  private:
    DeviceRootClaim(std::filesystem::path root, bool made);

    std::filesystem::path root_;
    bool made_;
    bool kept_ = false;
};

}  // namespace sim
