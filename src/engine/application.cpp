// Application services that reach the desktop, and the game's door to them (application.h).
#include "engine/application.h"

#include <SDL.h>

#include <iostream>
#include <string>

#include "engine/engine.h"

namespace morgla {

namespace Application {
void quit() {
    Engine::current().quit();
}
void openURL(const std::string& url) {
    Engine::current().openURL(url);
}
int qualityLevel() {
    return Engine::current().qualityLevel();
}
void setQualityLevel(int level, bool applyExpensiveChanges) {
    Engine::current().setQualityLevel(level, applyExpensiveChanges);
}
}  // namespace Application

void openUrlInBrowser(const std::string& url) {
    // SDL hands the address to the desktop's opener without a shell.
    if (SDL_OpenURL(url.c_str()) != 0)
        std::cerr << "morgla: could not open " << url << ": " << SDL_GetError() << "\n";
}

}  // namespace morgla
