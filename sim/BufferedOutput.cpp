#include "sim/BufferedOutput.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace sim {

namespace {

constexpr int kFatalSignals[] = {SIGABRT, SIGBUS,  SIGFPE,  SIGHUP, SIGILL,
                                 SIGINT,  SIGQUIT, SIGSEGV, SIGTERM};

std::atomic<BufferedOutput*> signalledBuffer = nullptr;
struct sigaction previousActions[std::size(kFatalSignals)];

}  // namespace

BufferedOutput::~BufferedOutput() {
    if (handlesSignals_) {
        for (std::size_t index = 0; index < std::size(kFatalSignals); ++index)
            sigaction(kFatalSignals[index], &previousActions[index], nullptr);
        signalledBuffer = nullptr;
    }
    writeOut();
}

void BufferedOutput::writeOutOnFatalSignals() {
    signalledBuffer = this;
    handlesSignals_ = true;
    struct sigaction action {};
    action.sa_sigaction = &BufferedOutput::onFatalSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (std::size_t index = 0; index < std::size(kFatalSignals); ++index) {
        sigaction(kFatalSignals[index], nullptr, &previousActions[index]);
        // A signal the process was started to ignore stays ignored.
        if (previousActions[index].sa_handler != SIG_IGN)
            sigaction(kFatalSignals[index], &action, nullptr);
    }
}

void BufferedOutput::onFatalSignal(int signal, siginfo_t* info, void*) {
    // Only what is safe in a signal handler: write(2) and sigaction(2).
    if (BufferedOutput* buffer = signalledBuffer.exchange(nullptr))
        buffer->writeOut();
    for (std::size_t index = 0; index < std::size(kFatalSignals); ++index) {
        if (kFatalSignals[index] == signal)
            sigaction(signal, &previousActions[index], nullptr);
    }
    // A fault of an instruction happens again once this returns, now for the
    // previous handler; a signal that was sent is sent again.
    if (info->si_code <= 0)
        raise(signal);
}

BufferedOutput::int_type BufferedOutput::overflow(int_type character) {
    if (traits_type::eq_int_type(character, traits_type::eof()))
        return sync() == 0 ? traits_type::not_eof(character) : traits_type::eof();
    const char byte = traits_type::to_char_type(character);
    return xsputn(&byte, 1) == 1 ? character : traits_type::eof();
}

std::streamsize BufferedOutput::xsputn(const char* text, std::streamsize size) {
    std::streamsize taken = 0;
    while (taken < size) {
        std::size_t used = used_.load(std::memory_order_relaxed);
        if (used == buffer_.size()) {
            if (!writeOut())
                return taken;
            used = 0;
        }
        const std::size_t piece =
            std::min(buffer_.size() - used, static_cast<std::size_t>(size - taken));
        std::memcpy(buffer_.data() + used, text + taken, piece);
        used_.store(used + piece);
        taken += static_cast<std::streamsize>(piece);
    }
    return taken;
}

int BufferedOutput::sync() {
    return writeOut() ? 0 : -1;
}

bool BufferedOutput::writeOut() {
    const std::size_t used = used_.load();
    std::size_t written = written_.load();
    while (written < used) {
        const ssize_t count = write(fileDescriptor_, buffer_.data() + written, used - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        written += static_cast<std::size_t>(count);
        written_.store(written);
    }
    // A reader that is gone takes nothing more; what it did not take is
    // dropped, so that the buffer does not fill for good.
    written_.store(0);
    used_.store(0);
    return written == used;
}

}  // namespace sim
