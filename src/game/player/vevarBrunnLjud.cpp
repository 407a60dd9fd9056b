/*
 * Starts and stops one clip by the PlayerVevar flag, which update polls and which vevar and
 * vevarInte set while acting at once.
 */
#include "game/player/vevarBrunnLjud.h"

#include "engine/audio.h"

namespace morgla {

void vevarBrunnLjud::update() {
    // Without soundPlaying the clip would be started over in every update while the flag is up.
    if (PlayerVevar && !soundPlaying) {
        audioSource->clip = vevLjud;
        audioSource->play();
        soundPlaying = true;
    } else if (!PlayerVevar) {
        audioSource->stop();
        soundPlaying = false;
    }
}

void vevarBrunnLjud::vevar() {
    PlayerVevar = true;
    audioSource->clip = vevLjud;
    audioSource->play();
    soundPlaying = true;
}

void vevarBrunnLjud::vevarInte() {
    PlayerVevar = false;
    audioSource->stop();
    soundPlaying = false;
}

void vevarBrunnLjud::declare(ClassDecl<vevarBrunnLjud>& d) {
    declareFields(d);
    d.method("vevar", &vevarBrunnLjud::vevar);
    d.method("vevarInte", &vevarBrunnLjud::vevarInte);
}

MORGLA_REGISTER(vevarBrunnLjud)

}  // namespace morgla
