/*
 * Runs one of two closing routines, picked by the saved teddy setting, and ends both in the menu.
 * The routines only raise the flags `fog` and `ombrelFade`; update() does the work frame by frame,
 * so both effects go on while a routine waits. Each routine reads the practice setting once, at
 * its start, and keeps to that answer in its later branches.
 */
#include "game/escapes/startEndScene.h"

#include "engine/animation.h"
#include "engine/render.h"
#include "engine/scenes.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "game/days/gameSettings.h"
#include "game/need.h"

namespace morgla {

namespace {
bool practice() {
    return Settings::getInt(GameSettings::kDiffData) == GameSettings::Practice;
}
}  // namespace

void startEndScene::start() {
    // Any value other than 1 leads to the film without the teddy.
    if (Settings::getInt(GameSettings::kTeddyInPlace) == 1)
        startRoutine(startTheEnd2());
    else
        startRoutine(startTheEnd1());
}

void startEndScene::update() {
    if (fog) {
        // Scaled by the frame time: from 45 m the fog would close in 5 s at 9 m a second.
        float end = RenderSettings::fogEndDistance() - kFogSpeed * Time::deltaTime();
        // The distance stops at exactly 0, and dropping the flag ends the closing.
        if (end <= 0) {
            end = 0;
            fog = false;
        }
        RenderSettings::setFogEndDistance(end);
    }
    if (ombrelFade) {
        MeshRenderer& ghost = need<MeshRenderer>(ombrelTexture);
        // With `fadeSpeed` at 1, an alpha of 1 reaches 0 after about 3.3 s.
        ghost.color.a -= 0.3f * fadeSpeed * Time::deltaTime();
    }
}

// The teddy was not laid in the cradle.
Routine startEndScene::startTheEnd1() {
    const bool inPractice = practice();
    if (inPractice) {
        morgla1->setActive(false);
        morgla3Home->setActive(true);
        theEndText2->setActive(true);
    } else {
        morgla1->setActive(true);
        theEndText1->setActive(true);
    }
    cam1->setActive(true);
    morgla2->setActive(false);
    cam2->setActive(false);
    blackScreen->crossFadeAlpha(0, 3, false);
    co_await Wait(7);

    if (!inPractice) fog = true;
    co_await Wait(2);

    if (!inPractice) {
        need<Animation>(morgla1Anim).play("MorglaMoveCamera");
        need<Animation>(morglaAnim).play("idle");
    }
    co_await Wait(1);

    if (!inPractice)
        soundEffects->setActive(true);  // the scare
    else
        co_await Wait(6);

    // Reached after 10 s (7 + 2 + 1), or 16 s in practice. The fade takes 3 s of the next wait, so
    // the screen stays black for about 4 s before the menu loads.
    blackScreen->crossFadeAlpha(1, 3, false);
    co_await Wait(7);

    readyToMainMenu();
}

// The teddy lies in the cradle.
Routine startEndScene::startTheEnd2() {
    const bool inPractice = practice();
    morgla2->setActive(true);
    if (inPractice) {
        MorglaGoneTeddy->setActive(true);
        morgla2Gone->setActive(false);
        teddy->setActive(false);
        morgla3Home->setActive(true);
        theEndText2->setActive(true);
    } else {
        theEndText1->setActive(true);
        MorglaGoneTeddy->setActive(false);
        teddy->setActive(true);
    }
    cam2->setActive(true);
    morgla1->setActive(false);
    cam1->setActive(false);
    blackScreen->crossFadeAlpha(0, 3, false);
    co_await Wait(7);

    ombrelFade = true;
    if (!inPractice) fog = true;
    co_await Wait(3);

    // The cradle is empty again for the next game.
    Settings::setInt(GameSettings::kTeddyInPlace, 0);
    // Same length as the other film: 10 s before the fade-out, 16 s in practice.
    if (inPractice) co_await Wait(6);

    blackScreen->crossFadeAlpha(1, 3, false);
    co_await Wait(7);

    readyToMainMenu();
}

void startEndScene::readyToMainMenu() {
    Time::setTimeScale(1);
    Scenes::loadAsync("Menu");
}

void startEndScene::declare(ClassDecl<startEndScene>& d) {
    declareFields(d);
    d.method("readyToMainMenu", &startEndScene::readyToMainMenu);
}

MORGLA_REGISTER(startEndScene)

}  // namespace morgla
