/*
 * Runs a program in a child process of its own and discards everything it writes to standard
 * output and error, read through one pipe. It then waits for the child and reports its exit, wall
 * time, CPU time and peak memory. The first argument is taken as the program's path, since
 * posix_spawn does no PATH search. When making the pipe or spawning fails, the result is a default
 * ProcessRun whose succeeded is false.
 */
#include "bench/ProcessRun.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>

extern char** environ;

namespace {

double seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

}  // namespace

ProcessRun runProcess(const std::vector<std::string>& arguments) {
    ProcessRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The read below reaches end of file only once every write end is closed, and that includes
    // this one in the parent.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }
    std::array<char, 65536> drained;
    // Draining as the output comes keeps a child that writes a lot from blocking on a full pipe
    // before it can exit.
    while (read(pipeEnds[0], drained.data(), drained.size()) > 0) {
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    const pid_t ended = wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();

    run.succeeded = ended == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.wallSeconds = std::chrono::duration<double>(end - start).count();
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // Linux counts ru_maxrss in kilobytes.
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;
    return run;
}
