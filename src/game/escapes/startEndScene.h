#pragma once

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace morgla {

// The other closing film, chosen by whether the teddy was laid in the cradle: without it, Morgla
// comes for the camera through the closing fog; with it, the ghost fades and the teddy stays.
// In practice mode nobody comes and the practice caption shows.
#define startEndScene_FIELDS(X)                           \
    X(Ref<UiImage>, blackScreen, )                        \
    X(bool, fog, false) /* the fog is closing in */       \
    X(Ref<GameObject>, morgla1, )                         \
    X(Ref<GameObject>, morgla1Anim, )                     \
    X(Ref<GameObject>, morgla2, )                         \
    X(Ref<GameObject>, morgla2Gone, )                     \
    X(Ref<GameObject>, morgla3Home, )                     \
    X(Ref<GameObject>, MorglaGoneTeddy, )                 \
    X(Ref<GameObject>, teddy, )                           \
    X(Ref<GameObject>, cam1, )                            \
    X(Ref<GameObject>, cam2, )                            \
    X(Ref<GameObject>, morglaAnim, )                      \
    X(Ref<GameObject>, soundEffects, )                    \
    X(Ref<GameObject>, ombrelTexture, )                   \
    X(float, fadeSpeed, 1) /* how fast the ghost fades */ \
    X(bool, ombrelFade, false)                            \
    X(Ref<GameObject>, theEndText1, )                     \
    X(Ref<GameObject>, theEndText2, )
class startEndScene : public Behaviour {
  public:
    MORGLA_FIELDS(startEndScene)

    // The fog closes at this many metres a second.
    static constexpr float kFogSpeed = 9;

    void start() override;
    void update() override;

    Routine startTheEnd1();
    Routine startTheEnd2();
    // Back to the main menu, unpaused, loaded in the background.
    void readyToMainMenu();

    static void declare(ClassDecl<startEndScene>& d);
};

}  // namespace morgla
