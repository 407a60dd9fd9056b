// Application services that reach the desktop.
#include <SDL.h>

#include <iostream>
#include <string>

namespace morgla {

void openUrlInBrowser(const std::string& url) {
    // SDL hands the address to the desktop's opener without a shell.
    if (SDL_OpenURL(url.c_str()) != 0)
        std::cerr << "morgla: could not open " << url << ": " << SDL_GetError() << "\n";
}

}  // namespace morgla
