#include "sim/process/BufferedOutput.h"

#include <limits.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "sim/process/SignalWatch.h"

namespace sim {

namespace {

// Whether a write to `fileDescriptor` goes through now, or fails now, without
// waiting.
bool hasRoom(int fileDescriptor) {
    pollfd writable{fileDescriptor, POLLOUT, 0};
    return poll(&writable, 1, 0) != 0;
}

}  // namespace

BufferedOutput::BufferedOutput(int fileDescriptor) : fileDescriptor_(fileDescriptor) {
    struct stat status {};
    if (fstat(fileDescriptor, &status) != 0) {
        // Closed: a file opened later may get its number, and is not to be
        // written. No descriptor has this one, so the first write fails as a
        // write to a closed one does.
        fileDescriptor_ = -1;
        return;
    }
    isSocket_ = S_ISSOCK(status.st_mode);
}

BufferedOutput::~BufferedOutput() {
    finish();
}

bool BufferedOutput::finish() {
    return writeOut(used_, true);
}

void BufferedOutput::writeOutWithoutWaiting() {
    writeOut(used_, false);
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
        // Once what is held cannot all go out, nothing more is taken: the
        // reader gets the timeline up to a point, never with a gap.
        if (used_ == buffer_.size() && !writeOut(used_, true))
            return taken;
        const std::size_t piece =
            std::min(buffer_.size() - used_, static_cast<std::size_t>(size - taken));
        std::memcpy(buffer_.data() + used_, text + taken, piece);
        used_ += piece;
        taken += static_cast<std::streamsize>(piece);
    }
    return taken;
}

int BufferedOutput::sync() {
    const std::string_view held(buffer_.data() + written_, used_ - written_);
    const std::size_t lastBreak = held.rfind('\n');
    if (lastBreak == std::string_view::npos)
        return failure_ == 0 ? 0 : -1;
    return writeOut(written_ + lastBreak + 1, true) ? 0 : -1;
}

bool BufferedOutput::writeOut(std::size_t end, bool waits) {
    while (failure_ == 0 && written_ < end) {
        // A signal that has come ends the waiting: the run ends, and writes
        // out the rest without waiting.
        if (waits && SignalWatch::received() != 0)
            return false;
        if (!waits && !hasRoom(fileDescriptor_))
            return false;
        const ssize_t count = writeSome(buffer_.data() + written_, end - written_, waits);
        if (count > 0) {
            written_ += static_cast<std::size_t>(count);
            continue;
        }
        const int error = count < 0 ? errno : EIO;
        if (error == EAGAIN || error == EWOULDBLOCK) {
            if (waits && SignalWatch::waitUntilWritable(fileDescriptor_))
                continue;
            return false;
        }
        if (error != EINTR)
            failure_ = error;
    }
    if (written_ == used_)
        written_ = used_ = 0;
    return failure_ == 0;
}

ssize_t BufferedOutput::writeSome(const char* bytes, std::size_t size, bool waits) const {
    // A socket's sends wait for nothing; a wait for room is SignalWatch's,
    // which a signal ends.
    if (isSocket_)
        return send(fileDescriptor_, bytes, size, MSG_DONTWAIT);
    // Once a pipe has room it takes a write of PIPE_BUF bytes whole, without
    // blocking; a larger one may block for the rest.
    return write(fileDescriptor_, bytes, waits ? size : std::min<std::size_t>(size, PIPE_BUF));
}

}  // namespace sim
