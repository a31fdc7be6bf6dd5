#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <streambuf>

#include <signal.h>

namespace sim {

// An output stream's buffer that writes to a file descriptor in large
// pieces: a timeline of many short lines costs a system call per buffer, not
// per line. What it holds is written out when it fills, at each flush, when
// it is destroyed, and, once asked, when a fatal signal ends the process, so
// that every line printed before the end reaches its reader.
class BufferedOutput : public std::streambuf {
  public:
    explicit BufferedOutput(int fileDescriptor) : fileDescriptor_(fileDescriptor) {}
    ~BufferedOutput() override;
    BufferedOutput(const BufferedOutput&) = delete;
    BufferedOutput& operator=(const BufferedOutput&) = delete;

    // From now until it is destroyed, a fatal signal first writes out what
    // this holds, then takes its course as before. One buffer at a time.
    void writeOutOnFatalSignals();

  protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int sync() override;

  private:
    static void onFatalSignal(int signal, siginfo_t* info, void* context);

    // Writes out what is held; false when the descriptor took not all of it.
    bool writeOut();

    int fileDescriptor_;
    std::array<char, 1 << 16> buffer_{};
    // Atomic, so that a signal handler that interrupts a write sees only
    // bytes already in the buffer: `used_` grows after they are copied in,
    // `written_` as they go out.
    std::atomic<std::size_t> used_ = 0;
    std::atomic<std::size_t> written_ = 0;
    bool handlesSignals_ = false;
};

}  // namespace sim
