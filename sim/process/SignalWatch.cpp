/*
 * Notes the run's ending signals in one flag and makes each wait end when one arrives. start()
 * points every signal not already ignored at note(), which only stores the number. The three wait
 * methods share wait(): it blocks the signals, looks at the flag, and lets ppoll() unblock them
 * only while it waits. endBy() puts back the default action and raises the signal.
 */
#include "sim/process/SignalWatch.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace sim {

namespace {

using Clock = std::chrono::steady_clock;

// Both the installed handlers and the mask in wait() come from this one list, so a signal added
// here is noted and also wakes every wait.
constexpr int kSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE, SIGALRM,
                            SIGUSR1, SIGUSR2, SIGVTALRM, SIGPROF, SIGXCPU};

sigset_t watchedSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kSignals)
        sigaddset(&signals, signal);
    return signals;
}

// Splits a non-negative duration into whole seconds and the nanoseconds left over; 1.25 s gives
// {1, 250000000}.
timespec timespecOf(Clock::duration duration) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(duration);
    const auto nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(duration - seconds);
    return {static_cast<time_t>(seconds.count()), static_cast<long>(nanoseconds.count())};
}

}  // namespace

void SignalWatch::start() {
    struct sigaction noting {};
    noting.sa_handler = &SignalWatch::note;
    sigemptyset(&noting.sa_mask);
    noting.sa_flags = 0;
    for (const int signal : kSignals) {
        struct sigaction present {};
        sigaction(signal, nullptr, &present);
        if (present.sa_handler != SIG_IGN)
            sigaction(signal, &noting, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

void SignalWatch::note(int signal) {
    received_ = signal;
}

bool SignalWatch::waitUntilWritable(int fileDescriptor) {
    pollfd writable{fileDescriptor, POLLOUT, 0};
    return wait(&writable, nullptr);
}

bool SignalWatch::waitUntilReadable(int fileDescriptor) {
    pollfd readable{fileDescriptor, POLLIN, 0};
    return wait(&readable, nullptr);
}

bool SignalWatch::sleepUntil(Clock::time_point deadline) {
    return wait(nullptr, &deadline);
}

bool SignalWatch::wait(pollfd* descriptor, const Clock::time_point* deadline) {
    const int savedError = errno;
    const sigset_t watched = watchedSignals();
    sigset_t unblocked;
    // `unblocked` receives the mask from before, which ppoll() waits with and the end puts back.
    pthread_sigmask(SIG_BLOCK, &watched, &unblocked);
    // The flag is read with the signals blocked, so one that comes after this look stays pending
    // and interrupts ppoll() as soon as it unblocks them.
    while (received_ == 0) {
        timespec left{};
        if (deadline) {
            // The rest is worked out again on each pass, so interruptions do not lengthen the
            // wait; a deadline already past ends it with true.
            const Clock::duration rest = *deadline - Clock::now();
            if (rest <= Clock::duration::zero())
                break;
            left = timespecOf(rest);
        }
        const int ready =
            ppoll(descriptor, descriptor ? 1 : 0, deadline ? &left : nullptr, &unblocked);
        // Ready, or an error that the write to come will tell; an
        // interruption by anything but a noted signal waits on.
        if (ready > 0 || (ready < 0 && errno != EINTR))
            break;
    }
    pthread_sigmask(SIG_SETMASK, &unblocked, nullptr);
    // errno is restored because callers read it after their own read or write.
    errno = savedError;
    return received_ == 0;
}

void SignalWatch::endBy(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    // Unblocked so that raise() delivers the signal now, whatever mask the caller holds.
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    // Each of the signals ends a process by default; this is not reached.
    _exit(128 + signal);
}

}  // namespace sim
