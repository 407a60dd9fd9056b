/*
 * Runs the game-over sequences as routines: each start method only launches its coroutine, which
 * paces the scene with timed waits and finishes through toMainMenu. The two staged scenes first
 * call clearForStagedScene, which raises endSceneRunning and hides the house's figures and sounds,
 * and then switch on their own objects. The practice path skips that clearing, so it leaves the
 * flag and the house as they are.
 */
#include "game/days/playerDead.h"

#include "engine/animation.h"
#include "engine/scenes.h"
#include "game/audio/backgroundSound.h"
#include "game/common/fieldAccess.h"
#include "game/need.h"
#include "game/traps/tortyrtub.h"

namespace morgla {

void playerDead::startEndScene() {
    startRoutine(EndScene());
}
void playerDead::startEndScene2() {
    startRoutine(EndScene2());
}
void playerDead::gameOverNoMorgla() {
    startRoutine(GameOverNoMorgla());
}

void playerDead::clearForStagedScene() {
    // Knocked-out bodies lying in the house would spoil the staged scene.
    for (const char* body : {"MorglaRagdoll(Clone)", "MorglaRagdollShoot(Clone)", "KrumloRagdoll(Clone)",
                             "KrumloRagdollShoot(Clone)"})
        if (GameObject* o = find(body)) destroy(o);
    endSceneRunning = true;
    for (const Ref<GameObject>* o : {&playerInBed, &pianoSound, &diskSound, &snarkSound, &morgla, &krumlo})
        (*o)->setActive(false);
}

void playerDead::toMainMenu() {
    // The pause menu's way back (`FetchAds.toMainMenu` on the game controller) where the house has
    // it; otherwise back to the main menu behind the black screen here.
    if (callOn(*gameController, "FetchAds", "toMainMenu")) return;
    blackScreenTexture->crossFadeAlpha(1, 0, false);
    Scenes::load("Menu");
}

Routine playerDead::EndScene() {
    clearForStagedScene();
    GameOverScene1->setActive(true);
    musicHolder->setActive(false);
    blackScreenTexture->crossFadeAlpha(0, 2, false);
    // Counted from the start, the shot falls at 12.2 s, the notice at 13 s, the laugh at 14 s and
    // the menu at 20 s.
    co_await Wait(12.2f);

    need<tortyrtub>(gameController).shootSpak();
    co_await Wait(0.8f);
    gameOverText->setActive(true);
    co_await Wait(1);
    morglaLaughSound->setActive(true);
    co_await Wait(6);
    toMainMenu();
}

Routine playerDead::EndScene2() {
    clearForStagedScene();
    // The monster is moved to its mark ahead of its activation two seconds later, when the fade
    // from black has run out.
    monster->transform().setPosition(monsterPos->transform().position());
    GameOverScene2->setActive(true);
    musicHolder->setActive(false);
    backgroundSound::crossFade(backgroundSoundHolder.get(), kloakSoundHolder.get());
    blackScreenTexture->crossFadeAlpha(0, 2, false);
    co_await Wait(2);

    monster->setActive(true);
    co_await Wait(15);
    monsterAttackSound->setActive(true);
    need<Animation>(monsterAnim).play("attack");
    co_await Wait(2.8f);
    gameOverText->setActive(true);
    co_await Wait(2.8f);
    krumloLaugh->setActive(true);
    co_await Wait(5);
    toMainMenu();
}

Routine playerDead::GameOverNoMorgla() {
    gameOverText->setActive(true);
    co_await Wait(4);
    co_await Wait(3);
    toMainMenu();
}

void playerDead::declare(ClassDecl<playerDead>& d) {
    declareFields(d);
    // startNewDay::handOver picks a sequence by these strings, so a renamed entry must be changed
    // in startNewDay::gameOver too.
    d.method("startEndScene", &playerDead::startEndScene);
    d.method("startEndScene2", &playerDead::startEndScene2);
    d.method("gameOverNoMorgla", &playerDead::gameOverNoMorgla);
}

MORGLA_REGISTER(playerDead)

}  // namespace morgla
