#include "game/days/playerDead.h"

namespace morgla {

void playerDead::declare(ClassDecl<playerDead>& d) {
    using P = playerDead;
    d.field("blackScreenTexture", &P::blackScreenTexture);
    d.field("morgla", &P::morgla);
    d.field("krumlo", &P::krumlo);
    d.field("gameController", &P::gameController);
    d.field("gameOverText", &P::gameOverText);
    d.field("GameOverScene1", &P::GameOverScene1);
    d.field("GameOverScene2", &P::GameOverScene2);
    d.field("musicHolder", &P::musicHolder);
    d.field("morglaLaughSound", &P::morglaLaughSound);
    d.field("playerInBed", &P::playerInBed);
    d.field("pianoSound", &P::pianoSound);
    d.field("diskSound", &P::diskSound);
    d.field("snarkSound", &P::snarkSound);
    d.field("monster", &P::monster);
    d.field("monsterPos", &P::monsterPos);
    d.field("monsterAnim", &P::monsterAnim);
    d.field("monsterAttackSound", &P::monsterAttackSound);
    d.field("krumloLaugh", &P::krumloLaugh);
    d.field("endSceneRunning", &P::endSceneRunning);
    d.field("backgroundSoundHolder", &P::backgroundSoundHolder);
    d.field("kloakSoundHolder", &P::kloakSoundHolder);
}

// Its sequences arrive with the game-over rules: until then its references may stay empty.
MORGLA_REGISTER_DECLARED(playerDead)

}  // namespace morgla
