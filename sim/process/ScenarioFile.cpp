#include "sim/process/ScenarioFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "sim/process/EarlyEnd.h"
#include "sim/process/SignalWatch.h"

namespace sim {

namespace {

constexpr const char* kStandardInput = "-";

ScenarioFile unreadable(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

// Reads `fileDescriptor` to its end, up to the bound.
ScenarioFile readWhole(int fileDescriptor) {
    const std::string tooLarge = "larger than the " + std::to_string(ScenarioFile::kLargest >> 20) +
                                 " MiB a scenario may have";
    // A file whose size is known is read into its one copy, grown no
    // further: a long scenario is most of the memory a run needs at its
    // start. A device or a pipe has no size, and is read up to the bound.
    std::string text;
    struct stat status = {};
    if (fstat(fileDescriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        if (static_cast<std::uintmax_t>(status.st_size) > ScenarioFile::kLargest)
            return unreadable(tooLarge);
        text.reserve(static_cast<std::size_t>(status.st_size));
    }
    // A byte past the bound tells a file that is too large.
    char buffer[65536];
    while (text.size() <= ScenarioFile::kLargest) {
        // The wait, not the read, is where a signal is taken: one that
        // comes just before a read would not end it.
        if (!SignalWatch::waitUntilReadable(fileDescriptor))
            EarlyEnd::check();
        const std::size_t wanted =
            std::min(sizeof buffer, ScenarioFile::kLargest + 1 - text.size());
        const ssize_t count = ::read(fileDescriptor, buffer, wanted);
        if (count == 0)
            break;
        if (count > 0)
            text.append(buffer, static_cast<std::size_t>(count));
        else if (errno != EINTR && errno != EAGAIN)
            return unreadable(std::strerror(errno));
    }
    if (text.size() > ScenarioFile::kLargest)
        return unreadable(tooLarge);
    return {std::move(text), {}};
}

}  // namespace

ScenarioFile ScenarioFile::read(const std::string& path) {
    if (path == kStandardInput)
        return readWhole(STDIN_FILENO);
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return unreadable("is a folder, not a scenario file");
    // A FIFO opens once a writer has it too.
    int fileDescriptor = -1;
    while ((fileDescriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC)) < 0 && errno == EINTR)
        EarlyEnd::check();
    if (fileDescriptor < 0)
        return unreadable(std::strerror(errno));
    ScenarioFile file = readWhole(fileDescriptor);
    close(fileDescriptor);
    return file;
}

std::string ScenarioFile::shownPath(const std::string& path) {
    return path == kStandardInput ? "standard input" : path;
}

}  // namespace sim
