#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "sim/RenderedScreen.h"
#include "sim/ScreenRenderer.h"

namespace device {
class Device;
}

namespace sim {

class ScreenCapture;

// The pictures of --frames, one for each change of the rows: drawn once the
// screen has come to rest after the change (every spring at rest), or as the
// screen was just before the next change when that comes first. A picture with the same pixels as
// the last one written is left out. Each is named for its change: frame-NNNN-T.TTTs.png, T the time
// of the change.
class FrameRecorder {
  public:
    FrameRecorder(device::Device& device,
                  const ScreenCapture& capture,
                  std::filesystem::path folder);

    // Makes the folder when it is missing and removes the frames an earlier
    // run left in it, and nothing else; the reason when it cannot.
    std::optional<std::string> prepareFolder() const;

    // The rows changed at the present instant.
    void rowsChanged();
    // The device has run the events of an instant (or a command acted).
    void observe();
    // The scenario is over: a change still waiting is drawn as the screen is.
    void finish();

    // The first picture that could not be drawn or written.
    const std::optional<std::filesystem::path>& unwrittenFrame() const { return unwritten_; }

    // Whether `name` is the name of a frame.
    static bool isFrameName(const std::string& name);

  private:
    // The spring animations running or waiting to begin, in every process.
    std::size_t runningSprings() const;
    // Draws the waiting change's frame from `picture`; nothing waits after.
    void settle(const ScreenPicture& picture);
    // Writes `picture` as the frame of the waiting change, unless it looks
    // just like the frame before it.
    void draw(const ScreenPicture& picture);

    device::Device& device_;
    const ScreenCapture& capture_;
    std::filesystem::path folder_;
    // The time of the change that waits for its picture.
    std::optional<double> waitingChange_;
    // The screen at the end of the last instant while a change waits.
    std::optional<ScreenPicture> latest_;
    std::optional<RenderedScreen> lastWritten_;
    int framesWritten_ = 0;
    std::optional<std::filesystem::path> unwritten_;
};

}  // namespace sim
