#include "sim/TemporaryFolderGuard.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

namespace sim {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
// A device's tree is a few folders deep; deeper ones are left.
constexpr int kDeepestFolder = 32;

char folderPath[4096];
volatile sig_atomic_t armed = 0;
// What each signal did before the guard took it: once the folder is gone,
// that runs (the timeline's buffer is written out, or the process ends).
struct sigaction previousActions[std::size(kSignals)];

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Removes `name` in the folder `parent`, a folder's contents first. Only
// system calls that are safe in a signal handler; symbolic links are removed,
// never followed.
void removeEntry(int parent, const char* name, int depth) {
    if (unlinkat(parent, name, 0) == 0 || (errno != EISDIR && errno != EPERM))
        return;
    const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    if (depth < kDeepestFolder) {
        // getdents64 fills it with entries laid out as struct dirent64.
        alignas(struct dirent64) char entries[2048];
        // Each pass removes what it read; the folder is read again from the
        // start until only "." and ".." remain.
        for (bool removed = true; removed;) {
            removed = false;
            lseek(folder, 0, SEEK_SET);
            const long length = syscall(SYS_getdents64, folder, entries, sizeof entries);
            for (long at = 0; at < length;) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
                if (!isDotOrDotDot(entry->d_name)) {
                    removeEntry(folder, entry->d_name, depth + 1);
                    removed = true;
                }
                at += entry->d_reclen;
            }
        }
    }
    close(folder);
    unlinkat(parent, name, AT_REMOVEDIR);
}

void removeAndEnd(int signal) {
    if (armed) {
        armed = 0;
        const int saved = errno;
        removeEntry(AT_FDCWD, folderPath, 0);
        errno = saved;
    }
    // Hands the signal on to what took it before, which ends the process as
    // the signal would have, so that a shell sees why.
    for (std::size_t index = 0; index < std::size(kSignals); ++index) {
        if (kSignals[index] == signal)
            sigaction(signal, &previousActions[index], nullptr);
    }
    raise(signal);
}

// At each arming, so that a handler set meanwhile by someone else (a
// forked child's reset, say) does not leave the folder unguarded.
void installHandlers() {
    for (std::size_t index = 0; index < std::size(kSignals); ++index) {
        const int signal = kSignals[index];
        struct sigaction present {};
        sigaction(signal, nullptr, &present);
        // A signal the caller chose to ignore (nohup) stays ignored.
        if (present.sa_handler == SIG_IGN || present.sa_handler == removeAndEnd)
            continue;
        previousActions[index] = present;
        struct sigaction handler {};
        handler.sa_handler = removeAndEnd;
        sigemptyset(&handler.sa_mask);
        for (const int other : kSignals)
            sigaddset(&handler.sa_mask, other);
        sigaction(signal, &handler, nullptr);
    }
}

}  // namespace

bool TemporaryFolderGuard::arm(const std::filesystem::path& folder) {
    const std::string path = std::filesystem::absolute(folder).string();
    if (path.size() >= sizeof folderPath)
        return false;
    armed = 0;
    std::memcpy(folderPath, path.c_str(), path.size() + 1);
    installHandlers();
    armed = 1;
    return true;
}

void TemporaryFolderGuard::disarm() {
    armed = 0;
}

}  // namespace sim
