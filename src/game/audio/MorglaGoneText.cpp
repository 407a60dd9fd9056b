#include "game/audio/MorglaGoneText.h"

#include "engine/time.h"

namespace morgla {

void MorglaGoneText::update() {
    if (!textOnOff) return;
    text->setEnabled(true);
    timer += Time::deltaTime();
    if (timer > 5) {
        text->setEnabled(false);
        timer = 0;
        textOnOff = false;
    }
}

void MorglaGoneText::declare(ClassDecl<MorglaGoneText>& d) {
    d.field("textOnOff", &MorglaGoneText::textOnOff);
    d.field("timer", &MorglaGoneText::timer);
    d.field("text", &MorglaGoneText::text);
}

MORGLA_REGISTER(MorglaGoneText)

}  // namespace morgla
