/*
 * Records the simulated screen as numbered PNG frames in one folder. prepareFolder makes sure the
 * folder exists and is writable, and clears frames left by an earlier run. rowsChanged then
 * renders the at-rest picture and writes it unless it equals the last frame written. Only the
 * first failed write is remembered.
 */
#include "sim/picture/FrameRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <regex>
#include <system_error>
#include <vector>

#include "platform/device/Device.h"
#include "sim/picture/ScreenCapture.h"

namespace sim {

FrameRecorder::FrameRecorder(device::Device& device,
                             const ScreenCapture& capture,
                             std::filesystem::path folder)
    : device_(device), capture_(capture), folder_(std::move(folder)) {}

bool FrameRecorder::isFrameName(const std::string& name) {
    // Matches the names rowsChanged makes, such as "frame-0001-2.500s.png"; numbers past 9999
    // simply grow wider.
    static const std::regex kFrameName(R"(frame-[0-9]{4,}-[0-9]+\.[0-9]{3}s\.png)");
    return std::regex_match(name, kFrameName);
}

std::optional<std::string> FrameRecorder::prepareFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Catches a path that exists but is not a folder.
    if (!error && !std::filesystem::is_directory(folder, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        return "cannot make the folder " + folder.string() + ": " + error.message();
    // AT_EACCESS checks with the effective user and group ids.
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return "cannot write in the folder " + folder.string() + ": " + std::strerror(errno);
    const std::filesystem::directory_iterator entries(folder, error);
    if (error)
        return "cannot read the folder " + folder.string() + ": " + error.message();
    // Collected first: removing while iterating a folder may skip entries.
    std::vector<std::filesystem::path> earlierFrames;
    for (const std::filesystem::directory_entry& entry : entries) {
        if (!isFrameName(entry.path().filename().string()))
            continue;
        std::error_code unknownKind;
        // symlink_status, so a link is removed itself and its target is left alone.
        const std::filesystem::file_type kind = entry.symlink_status(unknownKind).type();
        if (kind == std::filesystem::file_type::regular ||
            kind == std::filesystem::file_type::symlink)
            earlierFrames.push_back(entry.path());
        // No frame can take the place of a folder, which is not removed.
        if (kind == std::filesystem::file_type::directory)
            return "cannot remove the earlier frame " + entry.path().string() + ": " +
                   std::make_error_code(std::errc::is_a_directory).message();
    }
    for (const std::filesystem::path& frame : earlierFrames) {
        // A frame already gone by now (false with no error) is not a failure.
        if (!std::filesystem::remove(frame, error) && error)
            return "cannot remove the earlier frame " + frame.string() + ": " + error.message();
    }
    return std::nullopt;
}

void FrameRecorder::rowsChanged() {
    char name[64];
    std::snprintf(name, sizeof name, "frame-%04d-%.3fs.png", framesWritten_ + 1, device_.now());
    const std::filesystem::path png = folder_ / name;
    std::optional<RenderedScreen> rendered = capture_.renderer().render(capture_.pictureAtRest());
    // A picture equal to the last written frame is skipped and uses up no frame number.
    if (rendered && lastWritten_ && *rendered == *lastWritten_)
        return;
    if (std::optional<std::string> reason = ScreenRenderer::write(rendered, png)) {
        // Later failures are dropped; the frame number is not advanced, so the next frame reuses
        // it.
        if (!unwritten_)
            unwritten_ = UnwrittenFrame{png, std::move(*reason)};
        return;
    }
    ++framesWritten_;
    // Counting only written frames keeps the numbers free of gaps.
    lastWritten_ = std::move(rendered);
}

}  // namespace sim
