#pragma once

#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// The game-over sequences after the last day is lost. Declared ahead of its rules with its whole
// field table. The day counter hands over to it by method name: `startEndScene`,
// `startEndScene2` and `gameOverNoMorgla` (each starts its sequence) arrive with its rules.
class playerDead : public Behaviour {
  public:
    Ref<UiImage> blackScreenTexture;
    Ref<GameObject> morgla;
    Ref<GameObject> krumlo;
    Ref<GameObject> gameController;
    Ref<GameObject> gameOverText;
    Ref<GameObject> GameOverScene1;
    Ref<GameObject> GameOverScene2;
    Ref<GameObject> musicHolder;
    Ref<GameObject> morglaLaughSound;
    Ref<GameObject> playerInBed;
    Ref<GameObject> pianoSound;
    Ref<GameObject> diskSound;
    Ref<GameObject> snarkSound;
    Ref<GameObject> monster;
    Ref<GameObject> monsterPos;
    Ref<GameObject> monsterAnim;
    Ref<GameObject> monsterAttackSound;
    Ref<GameObject> krumloLaugh;
    bool endSceneRunning = false;
    Ref<GameObject> backgroundSoundHolder;
    Ref<GameObject> kloakSoundHolder;

    static void declare(ClassDecl<playerDead>& d);
};

}  // namespace morgla
