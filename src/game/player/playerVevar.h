#pragma once

#include "engine/scene.h"

namespace morgla {

// The well's winch. While it may be turned, a ray from the player's door-ray eye looks for the
// handle ("brunnsvev"): seeing it shows the winch button, and while that is held the handle and
// the drum turn and the rope (with the bucket) rises. Looking at the gravel or at nothing lets go.
// Once the rope's end reaches the top (`stopRopeTrigger`), the winch is done for good.
#define playerVevar_FIELDS(X)                                                              \
    X(int, layerMask, 256) /* inverted when created: the ray sees every layer but these */ \
    X(bool, playerHoldButton, false)                                                       \
    X(Ref<GameObject>, brunnsVevButton, )                                                  \
    X(Ref<GameObject>, doorRay, ) /* where the ray starts and the way it looks */          \
    X(Ref<GameObject>, rope, )                                                             \
    X(Ref<GameObject>, winch, )                                                            \
    X(bool, noMoreVev, false)                                                              \
    X(bool, vevInPlace, false)                                                             \
    X(Ref<GameObject>, brunnsLjud, ) /* carries vevarBrunnLjud */
class playerVevar : public Behaviour {
  public:
    MORGLA_FIELDS(playerVevar)

    static constexpr float kReach = 4.0f;
    static constexpr float kTurn = 100.0f;  // degrees a second
    static constexpr float kRise = 0.5f;    // metres a second

    void awake() override;
    void update() override;
    static void declare(ClassDecl<playerVevar>& d);
};

}  // namespace morgla
