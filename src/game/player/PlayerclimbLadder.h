#pragma once

#include "engine/scene.h"

namespace morgla {

// The ladder controller ("StegeController" on the player). Standing in a ladder volume and
// looking at the ladder swaps the crouch button for the climb button; once it is pressed the
// player rises while he keeps looking at the ladder, and at the top volume he is pushed off onto
// the floor above. The ladder volumes write `playerclimbing` and `playerIsUp`; a capture sets
// `playerGetCaught`, which ends every climb once (the day end clears it and `reset`).
#define PlayerclimbLadder_FIELDS(X)                                                              \
    X(Ref<GameObject>, chController, ) /* the player's transform: the climb moves it directly */ \
    X(bool, playerclimbing, false)                                                               \
    X(bool, playerStartclimbing, false)                                                          \
    X(float, climbingSpeed, 1)      /* the player rises 1 / climbingSpeed metres a second */     \
    X(float, walkOffLadderSpeed, 1) /* and is pushed off at 1 / walkOffLadderSpeed */            \
    X(Ref<GameObject>, eyeToLadder, )                                                            \
    X(Ref<GameObject>, climbButton, )                                                            \
    X(Ref<GameObject>, crouchButton, )                                                           \
    X(bool, seeLadder, false)                                                                    \
    X(bool, playerIsUp, false)                                                                   \
    X(bool, NotSeeAndNotClimb, false) /* the buttons were swapped and must be swapped back */    \
    X(Ref<GameObject>, climbSound, )                                                             \
    X(bool, playerGetCaught, false)                                                              \
    X(bool, reset, false)                                                                        \
    X(Ref<GameObject>, player, ) /* carries FPSControllerNEW */
class PlayerclimbLadder : public Behaviour {
  public:
    MORGLA_FIELDS(PlayerclimbLadder)

    static constexpr float kLadderRay = 1.0f;

    void update() override;
    void climbButtonPressed();
    void playerClimbing();
    void playerNotClimbing();
    static void declare(ClassDecl<PlayerclimbLadder>& d);

  private:
    void lookForLadder();
    void switchButtons();
    void move(float dt);
    // The climb takes the walking (FPSControllerNEW) while it moves the player itself, and gives
    // back only what it took: a walking another part has switched off stays off.
    void takeMovement();
    void giveBackMovement();
    bool tookMovement_ = false;
};

}  // namespace morgla
