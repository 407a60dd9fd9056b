#pragma once

#include "engine/routine.h"
#include "engine/scene.h"

namespace morgla {

// The window the player jumps through. The door ray calls `jumpOut` or `jumpIn` when the door
// button is pressed in a window volume: the player goes, a camera plays the jump while the
// window opens and shuts, the ambience swaps, and after 1.2 s the player stands on the other
// side, looking straight ahead. The enemies lose sight of him at the jump.
#define PlayerWindowController_FIELDS(X)                                             \
    X(Ref<GameObject>, player, )                                                     \
    X(Ref<GameObject>, morgla, )                                                     \
    X(Ref<GameObject>, krumlo, )                                                     \
    X(Ref<GameObject>, window, )     /* its animation holds "windowOpenClose" */     \
    X(Ref<GameObject>, camIndoor, )  /* "CamInToOut" */                              \
    X(Ref<GameObject>, camOutdoor, ) /* "CamOutToIn" */                              \
    X(Ref<GameObject>, PlayerOutPos, )                                               \
    X(Ref<GameObject>, PlayerInPos, )                                                \
    X(Ref<GameObject>, crouchButton, )                                               \
    X(Ref<GameObject>, SoundOut, ) /* the indoor ambience: it goes as he goes out */ \
    X(Ref<GameObject>, SoundIn, )  /* the outdoor one: it comes as he goes out */
class PlayerWindowController : public Behaviour {
  public:
    MORGLA_FIELDS(PlayerWindowController)

    static constexpr float kJumpTime = 1.2f;

    void jumpOut();
    void jumpIn();
    static void declare(ClassDecl<PlayerWindowController>& d);

  private:
    void jump(GameObject* cam, const char* clip, GameObject* fadeDown, GameObject* fadeUp,
              GameObject* landing);
    Routine land(GameObject* cam, GameObject* landing);
};

}  // namespace morgla
