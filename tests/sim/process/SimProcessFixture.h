#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace sim {

// quillet-sim itself, started as a process of its own with its temporary
// folders in `temporary`, as a shell starts it in the foreground. A wait on it
// waits for a sign from the process (its end, what it writes, the state it is
// in), never for a time: a run that does not end holds the test until the
// test runner's own bound, however busy the machine.
class SimProcessFixture : public ::testing::Test {
  protected:
    // What the child does after the fork, before quillet-sim starts.
    using Preparation = std::function<void()>;

    struct Ending {
        int exitCode = -1;  // when it exited
        int signal = 0;     // when a signal ended it
    };

    SimProcessFixture();

    // Starts quillet-sim with `arguments`, its standard output on `output`
    // (-1: closed) and its standard error on `errors`.
    pid_t start(const std::vector<std::string>& arguments,
                int output,
                int errors = 2,
                const Preparation& prepare = {});
    // The same with a terminal of its own as its standard streams: `terminal`
    // is set to the terminal's other side, where a person types.
    pid_t startAtTerminal(const std::vector<std::string>& arguments, int& terminal);

    // Waits for `child` to end.
    static Ending waitFor(pid_t child);
    // Waits until `sign` holds, looking at it again and again; false when
    // `child` ends first.
    static bool waitUntil(pid_t child, const std::function<bool()>& sign);
    // Waits until `child` runs quillet-sim and sleeps in a call that waits
    // (a read, a write, a poll): the only sleep of a run that does not run
    // in real time. False when it ends first.
    static bool waitUntilAsleep(pid_t child);
    // Reads `descriptor` until its end.
    static std::string readAll(int descriptor);
    // Reads `descriptor` until what was read holds `text`; false at its end.
    static bool readUntil(int descriptor, const std::string& text, std::string& read);
    // Reads `descriptor` a little at a time, as a slow reader does, until
    // `read` holds `bytes` or the end comes.
    static void readSlowly(int descriptor, std::size_t bytes, std::string& read);

    // A preparation: no file may grow past the largest of the device's own
    // files (as `ulimit -f 16` has it), so that a long timeline or a picture
    // of the screen cannot be written whole.
    static void limitFileSize();
    // A preparation: quillet-sim runs as another user (nobody) when the
    // tests run as root, whom no permission stops.
    static void asAnotherUser();

    // Writes a scenario file and answers its path.
    std::filesystem::path scenario(const std::string& name, const std::string& text) const;
    // The timeline of `arguments` played to its end into a pipe, with the
    // device made in `root`, which is removed again afterwards so that a
    // later run can be made there.
    std::string fullTimeline(std::vector<std::string> arguments, const std::filesystem::path& root);

    // The device folders quillet-sim has made in `temporary` and not removed.
    std::vector<std::filesystem::path> deviceFolders() const;

    TemporaryFolder temporary;
    TemporaryFolder scenarios;

  private:
    [[noreturn]] void execute(const std::vector<std::string>& arguments,
                              const Preparation& prepare) const;
};

}  // namespace sim
