#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "sim/process/BufferedOutput.h"
#include "sim/process/CommandLine.h"
#include "sim/process/EarlyEnd.h"
#include "sim/process/SignalWatch.h"

int main(int argc, char** argv) {
    sim::SignalWatch::start();
    // The timeline goes out in large pieces. std::cerr stays tied to
    // std::cout, so that a message on it follows every line printed before.
    sim::BufferedOutput output(STDOUT_FILENO);
    sim::EarlyEnd::watchOutput(&output);
    std::streambuf* const standardOutput = std::cout.rdbuf(&output);
    const int status = sim::CommandLine::run(std::vector<std::string>(argv + 1, argv + argc),
                                             std::cout, std::cerr);
    output.finish();
    // A signal that came at the end, or a last write that failed, ends it
    // as well.
    sim::EarlyEnd::check();
    std::cout.rdbuf(standardOutput);
    sim::EarlyEnd::watchOutput(nullptr);
    return status;
}
