#include <iostream>
#include <stdexcept>

#include "app/app.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    morgla::CommandLine cl;
    try {
        cl = morgla::parseCommandLine(args);
    } catch (const std::invalid_argument& e) {
        std::cerr << "morgla: " << e.what() << "\n" << morgla::kUsage;
        return 2;
    }
    if (cl.help) {
        std::cout << morgla::kUsage;
        return 0;
    }
    const int rc = morgla::runGame(cl);
#if defined(__SANITIZE_ADDRESS__)
    // Sanitizer builds check for leaks here, before the exit handlers tear down the GL driver's
    // threads: stopping threads that are exiting now and then crashes the checker itself.
    __lsan_do_leak_check();
#endif
    return rc;
}
