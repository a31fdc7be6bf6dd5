#pragma once

#include <filesystem>
#include <string>

namespace foundation {

// Told of every file write here that fails, with the file's host path and the
// system's reason ("No space left on device"). On a real device such a write
// only answers NO, and nothing shows why; the simulated device logs it.
using FileWriteFailureObserver = void (*)(const std::filesystem::path& hostPath,
                                          const std::string& reason);

// Replaces the observer; nullptr tells no one.
void setFileWriteFailureObserver(FileWriteFailureObserver observer);

void reportFileWriteFailure(const std::filesystem::path& hostPath, const std::string& reason);

}  // namespace foundation
