/*
 * Turns row changes into numbered PNG frames. The caller reports each change through rowsChanged
 * and each finished instant through observe. A change waits until no spring animation runs in any
 * process, or until the next change arrives; settle then draws it once. finish draws a change that
 * is still waiting at the end.
 */
#include "sim/FrameRecorder.h"

#include <cstdio>
#include <regex>
#include <system_error>
#include <vector>

#include "platform/device/Device.h"
#include "platform/device/Process.h"
#include "platform/spring/SpringEngine.h"
#include "sim/ScreenCapture.h"

namespace sim {

FrameRecorder::FrameRecorder(device::Device& device,
                             const ScreenCapture& capture,
                             std::filesystem::path folder)
    : device_(device), capture_(capture), folder_(std::move(folder)) {}

bool FrameRecorder::isFrameName(const std::string& name) {
    // The pattern allows four or more digits because %04d pads but never cuts: a twelfth frame for
    // a change at 2.5 s is frame-0012-2.500s.png.
    static const std::regex kFrameName(R"(frame-[0-9]{4,}-[0-9]+\.[0-9]{3}s\.png)");
    return std::regex_match(name, kFrameName);
}

std::optional<std::string> FrameRecorder::prepareFolder() const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // Handles a path that exists but is not a folder: no error is reported, yet is_directory is
    // false, so the error is made here.
    if (!error && !std::filesystem::is_directory(folder_, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        return "cannot make the folder " + folder_.string() + ": " + error.message();
    const std::filesystem::directory_iterator entries(folder_, error);
    if (error)
        return "cannot read the folder " + folder_.string() + ": " + error.message();
    // Collected first: removing while iterating a folder may skip entries.
    std::vector<std::filesystem::path> earlierFrames;
    for (const std::filesystem::directory_entry& entry : entries) {
        std::error_code unknownKind;
        // An entry whose kind cannot be read is skipped rather than failing the run.
        if (isFrameName(entry.path().filename().string()) && entry.is_regular_file(unknownKind))
            earlierFrames.push_back(entry.path());
    }
    for (const std::filesystem::path& frame : earlierFrames) {
        // remove returns false without an error when the file is already gone, and that is not
        // treated as a failure.
        if (!std::filesystem::remove(frame, error) && error)
            return "cannot remove the earlier frame " + frame.string() + ": " + error.message();
    }
    return std::nullopt;
}

void FrameRecorder::rowsChanged() {
    // The change before this one has not come to rest: its picture is the
    // screen as it was at the end of the last instant, just before this one.
    if (waitingChange_)
        settle(latest_ ? *latest_ : capture_.picture());
    waitingChange_ = device_.now();
}

void FrameRecorder::observe() {
    if (!waitingChange_)
        return;
    // While springs still run, the picture is kept as latest_, so a change that arrives next can
    // draw from it.
    if (runningSprings() == 0)
        settle(capture_.picture());
    else
        latest_ = capture_.picture();
}

void FrameRecorder::finish() {
    if (waitingChange_)
        settle(capture_.picture());
}

std::size_t FrameRecorder::runningSprings() const {
    std::size_t count = 0;
    for (device::Process* process : device_.processes()) {
        // Each process has its own spring engine, and current() reaches it only while that process
        // is in scope.
        device::ProcessScope scope(*process);
        count += spring::SpringEngine::current().animationCount();
    }
    return count;
}

void FrameRecorder::settle(const ScreenPicture& picture) {
    draw(picture);
    waitingChange_.reset();
    latest_.reset();
}

void FrameRecorder::draw(const ScreenPicture& picture) {
    // The number is the count already written plus one, so a skipped or failed frame leaves its
    // number to the next frame.
    char name[64];
    std::snprintf(name, sizeof name, "frame-%04d-%.3fs.png", framesWritten_ + 1,
                  waitingChange_.value_or(0));
    const std::filesystem::path png = folder_ / name;
    std::optional<RenderedScreen> rendered = capture_.renderer().render(picture);
    if (rendered && lastWritten_ && *rendered == *lastWritten_)
        return;
    // A failed render or write is not counted; only the first such path is remembered.
    if (!rendered || !rendered->writePng(png)) {
        if (!unwritten_)
            unwritten_ = png;
        return;
    }
    ++framesWritten_;
    lastWritten_ = std::move(rendered);
}

}  // namespace sim
