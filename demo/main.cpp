// morgla-demo: the game's program with the engine's demonstration scenes besides the catalogue.
// `morgla-demo --scene RenderDemo` (or UiDemo) opens a scene of demo/scenes/; every other option is
// the game's own (see morgla --help).
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "app/app.h"
#include "engine/engine.h"

int main(int argc, char** argv) {
    const std::filesystem::path scenes = MORGLA_DEMO_SCENES;
    morgla::addSceneDir(scenes);  // the demo scenes' templates
    std::vector<std::string> args(argv + 1, argv + argc);
    morgla::CommandLine cl;
    try {
        cl = morgla::parseCommandLine(args);
    } catch (const std::invalid_argument& e) {
        std::cerr << "morgla-demo: " << e.what() << "\n" << morgla::kUsage;
        return 2;
    }
    if (cl.help) {
        std::cout << "morgla-demo: --scene RenderDemo or --scene UiDemo opens a demo scene\n"
                  << morgla::kUsage;
        return 0;
    }
    // A demo scene is a file outside the catalogue.
    if (!cl.scene.empty() && std::filesystem::exists(scenes / (cl.scene + ".json"))) {
        cl.sceneFile = (scenes / (cl.scene + ".json")).string();
        cl.scene.clear();
    }
    return morgla::runGame(cl);
}
