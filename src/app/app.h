// The command line and the main loop.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morgla {

struct CommandLine {
    std::string scene;      // empty: the catalogue's first scene
    std::string sceneFile;  // a scene file outside the catalogue (fixtures)
    bool headless = false;
    std::optional<double> seconds;
    std::string inputFile;
    std::string dumpFile;
    std::string settingsFile;
    unsigned long long seed = 0;
    bool check = false;
    bool classes = false;
    std::string classesFile;  // empty: standard output
    std::string screenshotFile;
    std::optional<double> screenshotAt;
    bool help = false;
    std::optional<uint64_t> monkey;  // seed of the random input of a soak run
    std::string recordFile;          // where the monkey writes its input script
    std::vector<std::string> spare;  // controls the monkey leaves alone
};

// Parses the arguments; throws std::invalid_argument with a message for the player.
CommandLine parseCommandLine(const std::vector<std::string>& args);
// Runs the game as the command line says; returns the exit status.
int runGame(const CommandLine& cl);
extern const char* const kUsage;

}  // namespace morgla
