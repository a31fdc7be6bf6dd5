/*
 * Holds one process-wide observer in an atomic, so it can be replaced while reports arrive; each
 * report reads it once and calls it only when it is set.
 */
#include "platform/foundation/FileWriteFailure.h"

#include <atomic>

namespace foundation {

namespace {

std::atomic<FileWriteFailureObserver> observer = nullptr;

}  // namespace

void setFileWriteFailureObserver(FileWriteFailureObserver newObserver) {
    observer = newObserver;
}

void reportFileWriteFailure(const std::filesystem::path& hostPath, const std::string& reason) {
    if (const FileWriteFailureObserver current = observer)
        current(hostPath, reason);
}

}  // namespace foundation
