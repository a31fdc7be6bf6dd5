#pragma once

#include <chrono>
#include <csignal>

struct pollfd;

namespace sim {

// The signals that end a run: INT, TERM, HUP, QUIT and PIPE (Ctrl-C, a
// timeout, a closed terminal, Ctrl-\, a reader that has gone), and the
// others whose default is to end a process: ALRM, USR1, USR2, VTALRM, PROF
// and XCPU (a CPU time limit). Their handler only notes which came; the run
// looks at the note between events, before each command, in its waits and
// after each write, and ends itself there (EarlyEnd). The handler is
// installed without SA_RESTART, so that a blocking call it interrupts
// returns instead of holding off the end.
//
// XFSZ is ignored instead, whatever the run inherits: a write past the file
// size limit then fails with EFBIG, which the run reports as it does any
// failed write, after removing what it made.
class SignalWatch {
  public:
    // From now on each of the signals is noted, but for one the process was
    // started to ignore (nohup), which stays ignored.
    static void start();

    // The last of the signals that came, or 0.
    static int received() { return received_; }

    // Each waits as asked; false when a signal came before or meanwhile. The
    // signals are blocked from the look at the note until the wait begins,
    // so that one that comes in between ends the wait at once.
    static bool waitUntilWritable(int fileDescriptor);
    static bool waitUntilReadable(int fileDescriptor);
    static bool sleepUntil(std::chrono::steady_clock::time_point deadline);

    // Ends the process by `signal`, as its default action does.
    [[noreturn]] static void endBy(int signal);

  private:
    static void note(int signal);
    // Waits for `descriptor` (none when null) until `deadline` (none when
    // null).
    static bool wait(pollfd* descriptor, const std::chrono::steady_clock::time_point* deadline);

    static inline volatile std::sig_atomic_t received_ = 0;
};

}  // namespace sim
