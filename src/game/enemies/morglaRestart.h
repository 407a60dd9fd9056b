#pragma once

#include "engine/scene.h"

namespace morgla {

// Morgla's knock-out controller, on "GameController": once her body has faded it counts down the
// mode's time and brings her back at one of her four start positions, waiting as at a way point.
// A capture of the player (`playerDead`, which mirrors her `playerGetCaught`) ends it at once.
#define morglaRestart_FIELDS(X)                                              \
    X(Ref<GameObject>, Morgla, )                                             \
    X(Ref<GameObject>, MorglaBody, ) /* her figure, shown again on return */ \
    X(Ref<GameObject>, MorglaEyeLock, )                                      \
    X(Ref<GameObject>, MorglaStartPos1, )                                    \
    X(Ref<GameObject>, MorglaStartPos2, )                                    \
    X(Ref<GameObject>, MorglaStartPos3, )                                    \
    X(Ref<GameObject>, MorglaStartPos4, )                                    \
    X(float, timerCount, 0)     /* seconds left before the return */         \
    X(bool, startTimer, false)  /* the countdown after a falling body */     \
    X(bool, startTimer2, false) /* the countdown after a shot body */        \
    X(float, RandomNR, 0)       /* the start position drawn last */          \
    X(bool, playerDead, false)
class morglaRestart : public Behaviour {
  public:
    MORGLA_FIELDS(morglaRestart)

    void update() override;
    // The return time after a falling body, and after a shot body.
    void setTime();
    void setTime2();
    // Her knock-out is over: its flags cleared, waiting as at a way point.
    void noArrow();

    static void declare(ClassDecl<morglaRestart>& d);
};

}  // namespace morgla
