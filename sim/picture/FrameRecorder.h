#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "sim/picture/RenderedScreen.h"
#include "sim/picture/ScreenRenderer.h"

namespace device {
class Device;
}

namespace sim {

class ScreenCapture;

// The pictures of --frames, one for each change of the rows, drawn at the
// instant of the change with every spring at its target: the rows as the
// change brings them to rest, each indicator they still hold that springs out
// as it stood before it began to leave, and nothing that comes later. A
// picture with the same pixels as the last one written is left out. Each is
// named for its change: frame-NNNN-T.TTTs.png, T the time of the change.
class FrameRecorder {
  public:
    struct UnwrittenFrame {
        std::filesystem::path path;
        // The system's reason.
        std::string reason;
    };

    FrameRecorder(device::Device& device,
                  const ScreenCapture& capture,
                  std::filesystem::path folder);

    // Makes `folder` ready for the frames of a run before the run starts:
    // makes it when it is missing and removes the frames an earlier run left
    // in it (links named so are removed themselves, never followed), and
    // nothing else. The reason when it cannot, or when a frame could not be
    // written there: a folder it cannot write, a folder named like a frame.
    static std::optional<std::string> prepareFolder(const std::filesystem::path& folder);

    // The rows changed at the present instant.
    void rowsChanged();

    // The first picture that could not be drawn or written.
    const std::optional<UnwrittenFrame>& unwrittenFrame() const { return unwritten_; }

    // Whether `name` is the name of a frame.
    static bool isFrameName(const std::string& name);

  private:
    device::Device& device_;
    const ScreenCapture& capture_;
    std::filesystem::path folder_;
    std::optional<RenderedScreen> lastWritten_;
    int framesWritten_ = 0;
    std::optional<UnwrittenFrame> unwritten_;
};

}  // namespace sim
