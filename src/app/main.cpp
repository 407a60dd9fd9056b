/*
 * Parses the command line and starts the game with it, whose result becomes the exit code.
 */
#include <iostream>
#include <stdexcept>

#include "app/app.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    morgla::CommandLine cl;
    try {
        cl = morgla::parseCommandLine(args);
    } catch (const std::invalid_argument& e) {
        // Usage goes to stderr here, keeping stdout for requested help.
        std::cerr << "morgla: " << e.what() << "\n" << morgla::kUsage;
        return 2;
    }
    if (cl.help) {
        std::cout << morgla::kUsage;
        return 0;
    }
    return morgla::runGame(cl);
}
