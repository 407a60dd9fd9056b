#include "game/menu/ButtonClicks.h"

#include "engine/audio.h"

namespace morgla {

void ButtonClicks::clickButton() {
    Audio::playClipAtPoint(buttonclick, transform().position());
}

void ButtonClicks::beartrap() {
    Audio::playClipAtPoint(bearTrap, transform().position());
}

ButtonClicks& buttonClicksOn(const Ref<GameObject>& holder) {
    return *Ref<ButtonClicks>(holder->getComponent<ButtonClicks>());
}

void ButtonClicks::declare(ClassDecl<ButtonClicks>& d) {
    declareFields(d);
    d.method("clickButton", &ButtonClicks::clickButton);
    d.method("beartrap", &ButtonClicks::beartrap);
}

MORGLA_REGISTER(ButtonClicks)

}  // namespace morgla
