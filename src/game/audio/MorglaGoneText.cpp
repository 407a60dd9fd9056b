/*
 * Shows a text object while a flag is set, then hides it and clears the flag after five seconds.
 */
#include "game/audio/MorglaGoneText.h"

#include "engine/time.h"

namespace morgla {

void MorglaGoneText::update() {
    if (!textOnOff) return;
    text->setActive(true);
    timer += Time::deltaTime();
    if (timer > 5) {
        text->setActive(false);
        // Zeroed so that the next showing gets its full time.
        timer = 0;
        textOnOff = false;
    }
}

void MorglaGoneText::check(std::vector<std::string>& problems) const {
    if (text && gameObject().transform().isChildOf(&text->transform()))
        problems.push_back("text: the notice's picture must not be the behaviour's own object or above it");
}

MORGLA_REGISTER(MorglaGoneText)

}  // namespace morgla
