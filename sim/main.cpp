#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "sim/BufferedOutput.h"
#include "sim/CommandLine.h"

int main(int argc, char** argv) {
    // The timeline goes out in large pieces. std::cerr stays tied to
    // std::cout, so that a message on it follows every line printed before.
    sim::BufferedOutput output(STDOUT_FILENO);
    output.writeOutOnFatalSignals();
    std::streambuf* const standardOutput = std::cout.rdbuf(&output);
    const int status = sim::CommandLine::run(std::vector<std::string>(argv + 1, argv + argc),
                                             std::cout, std::cerr);
    std::cout.flush();
    std::cout.rdbuf(standardOutput);
    return status;
}
