#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

// Runs `work` in a child process of its own, so that what it changes of the
// process (limits, users, signals) stays there, and answers the text it
// returned; none when it returned none or the child did not end well.
inline std::optional<std::string> inChildProcess(
    const std::function<std::optional<std::string>()>& work) {
    int ends[2];
    if (pipe(ends) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(ends[0]);
        const std::optional<std::string> answer = work();
        if (!answer)
            _exit(1);
        const ssize_t written = write(ends[1], answer->data(), answer->size());
        _exit(written == static_cast<ssize_t>(answer->size()) ? 0 : 1);
    }
    close(ends[1]);
    std::string answer;
    char piece[4096];
    for (ssize_t count; (count = read(ends[0], piece, sizeof piece)) > 0;)
        answer.append(piece, static_cast<std::size_t>(count));
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return answer;
}
