#pragma once

#include <string>
#include <vector>

// One run of a program as a person starts it: a process of its own, its
// output read through a pipe as it comes, as a shell pipeline would.
struct ProcessRun {
    bool succeeded = false;    // it exited with status 0
    double wallSeconds = 0;    // from just before the start to just after the exit
    double cpuSeconds = 0;     // user and system time, as the system counted them
    double peakMegabytes = 0;  // its largest resident memory
};

ProcessRun runProcess(const std::vector<std::string>& arguments);
