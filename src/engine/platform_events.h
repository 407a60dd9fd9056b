// Engine internal: the window's SDL events, fanned out to whoever listens (input, the UI).
// Never included outside src/engine/.
#pragma once

#include <functional>

union SDL_Event;

namespace morgla::platform {

using EventListener = std::function<void(const SDL_Event&)>;
int addEventListener(EventListener l);
void removeEventListener(int id);
// Called by the window for every event it polls.
void dispatchEvent(const SDL_Event& e);

}  // namespace morgla::platform
