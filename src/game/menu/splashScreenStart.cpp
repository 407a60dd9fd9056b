/*
 * Runs one timed routine from start() to the loading of the next scene; its waits add up to 3.4 +
 * 2.0 + 0.05 + 5.0 = 10.45 seconds.
 */
#include "game/menu/splashScreenStart.h"

#include "engine/audio.h"
#include "engine/scenes.h"
#include "engine/ui.h"

namespace morgla {

void splashScreenStart::start() {
    startRoutine(splashScreen());
}

Routine splashScreenStart::splashScreen() {
    co_await Wait(3.4f);
    if (auto* source = getComponent<AudioSource>())
        source->playOneShot(sound2);
    else
        Audio::playClipAtPoint(sound2, transform().position());
    co_await Wait(2.0f);
    // The sprite is set before the object is switched on, so no earlier picture flashes up.
    logoImage->sprite = logoSmeared;
    logoImage->gameObject().setActive(true);
    co_await Wait(0.05f);
    logoImage->sprite = logo;
    co_await Wait(5.0f);
    Scenes::load("Menu");
}

MORGLA_REGISTER(splashScreenStart)

}  // namespace morgla
