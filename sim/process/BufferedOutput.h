#pragma once

#include <array>
#include <cstddef>
#include <streambuf>

#include <sys/types.h>

namespace sim {

// An output stream's buffer that writes to a file descriptor in large
// pieces: a timeline of many short lines costs a system call per buffer, not
// per line. What it holds is written out when it fills, at the end, and at
// each flush up to its last line break: a line goes out whole, in one write,
// so that a reader watching lines come (in real time) never sees part of one.
//
// The descriptor is written as it is given, its open file description
// shared with whoever handed it over and left as it is. A write blocked on a
// reader that takes nothing returns when a signal comes (SignalWatch), and
// the note of a signal is looked at after every write, whole or part; a
// socket, and a description made non-blocking, wait in SignalWatch's wait,
// which a signal ends. The first write that fails is kept, and nothing is
// written after it.
class BufferedOutput : public std::streambuf {
  public:
    explicit BufferedOutput(int fileDescriptor);
    ~BufferedOutput() override;
    BufferedOutput(const BufferedOutput&) = delete;
    BufferedOutput& operator=(const BufferedOutput&) = delete;

    // Writes out all it holds, a last line without its line break too; false
    // when not all of it went out.
    bool finish();
    // Writes out what the descriptor takes at once, waiting for nothing: the
    // last of a run that a signal ends. Only what a poll says fits is
    // written, in pieces a pipe takes whole once it has room.
    void writeOutWithoutWaiting();
    // The system's error number of the first write that failed, or 0.
    int failure() const { return failure_; }

  protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int sync() override;

  private:
    // Writes out what is held before `end`, waiting for room when `waits` and
    // no signal has come; false when not all of it went out.
    bool writeOut(std::size_t end, bool waits);
    ssize_t writeSome(const char* bytes, std::size_t size, bool waits) const;

    int fileDescriptor_;
    bool isSocket_ = false;
    std::array<char, 1 << 16> buffer_{};
    // Bytes from `written_` to `used_` are still to go out. `written_` moves
    // on with each write, so that what goes out after it at the end follows
    // on without a repeat.
    std::size_t used_ = 0;
    std::size_t written_ = 0;
    int failure_ = 0;
};

}  // namespace sim
