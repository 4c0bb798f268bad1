/*
 * Passes the arguments and standard streams to runnerMain and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "desktop/runner.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    return desktop::runnerMain(arguments, std::cout, std::cerr);
}
