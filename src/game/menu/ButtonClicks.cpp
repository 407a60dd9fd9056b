/*
 * Plays the menu's two sounds on request from other scripts, such as the menu buttons.
 */
#include "game/menu/ButtonClicks.h"

#include "engine/audio.h"
#include "game/need.h"

namespace morgla {

// The position is read at each call, so a moved holder moves the sound.
void ButtonClicks::clickButton() {
    Audio::playClipAtPoint(buttonclick, transform().position());
}

void ButtonClicks::beartrap() {
    Audio::playClipAtPoint(bearTrap, transform().position());
}

void ButtonClicks::declare(ClassDecl<ButtonClicks>& d) {
    declareFields(d);
    d.method("clickButton", &ButtonClicks::clickButton);
    d.method("beartrap", &ButtonClicks::beartrap);
}

MORGLA_REGISTER(ButtonClicks)

}  // namespace morgla
