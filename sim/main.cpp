#include <iostream>
#include <string_view>

#include "sim/Demo.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        std::cerr << "usage: " << argv[0]
                  << "\n  plays the built-in demo on a fresh simulated device\n";
        return 2;
    }
    return sim::playBuiltInDemo(std::cout);
}
