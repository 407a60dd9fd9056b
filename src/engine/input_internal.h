// Engine internal: names of inputs shared by the bindings and the device system. Never included
// outside src/engine/.
#pragma once

#include <string>

namespace morgla {

// A key's name from its SDL scancode ("W", "Space", "LeftCtrl"); "" for none.
std::string scancodeName(int scancode);
// Gamepad buttons in SDL's order (SDL_CONTROLLER_BUTTON_A ... SDL_CONTROLLER_BUTTON_DPAD_RIGHT).
extern const char* const kPadButtonNames[];
extern const int kPadButtonCount;

}  // namespace morgla
