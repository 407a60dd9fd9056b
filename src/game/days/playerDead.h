#pragma once

#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// The game-over sequences after the last day is lost: the torture scene, the sewer scene (they
// take turns from one lost game to the next), and the plain notice of practice mode. Each ends
// in the main menu. Weapons stand still while `endSceneRunning` is set.
#define playerDead_FIELDS(X)                                        \
    X(Ref<UiImage>, blackScreenTexture, )                           \
    X(Ref<GameObject>, morgla, )                                    \
    X(Ref<GameObject>, krumlo, )                                    \
    X(Ref<GameObject>, gameController, )                            \
    X(Ref<GameObject>, gameOverText, )                              \
    X(Ref<GameObject>, GameOverScene1, )                            \
    X(Ref<GameObject>, GameOverScene2, )                            \
    X(Ref<GameObject>, musicHolder, )                               \
    X(Ref<GameObject>, morglaLaughSound, )                          \
    X(Ref<GameObject>, playerInBed, )                               \
    X(Ref<GameObject>, pianoSound, )                                \
    X(Ref<GameObject>, diskSound, )                                 \
    X(Ref<GameObject>, snarkSound, )                                \
    X(Ref<GameObject>, monster, )                                   \
    X(Ref<GameObject>, monsterPos, )                                \
    X(Ref<GameObject>, monsterAnim, )                               \
    X(Ref<GameObject>, monsterAttackSound, )                        \
    X(Ref<GameObject>, krumloLaugh, )                               \
    X(bool, endSceneRunning, false) /* a game-over sequence runs */ \
    X(Ref<GameObject>, backgroundSoundHolder, )                     \
    X(Ref<GameObject>, kloakSoundHolder, )
class playerDead : public Behaviour {
  public:
    MORGLA_FIELDS(playerDead)

    // Each starts its sequence on this behaviour.
    void startEndScene();
    void startEndScene2();
    void gameOverNoMorgla();

    Routine EndScene();
    Routine EndScene2();
    Routine GameOverNoMorgla();

    static void declare(ClassDecl<playerDead>& d);

  private:
    void clearForStagedScene();
    void toMainMenu();
};

}  // namespace morgla
