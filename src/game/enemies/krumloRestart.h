#pragma once

#include "engine/scene.h"

namespace morgla {

// Krumlo's knock-out controller, on "GameController": Morgla's twin (see morglaRestart), which
// also remembers whether the player took the security key he carries.
#define krumloRestart_FIELDS(X)                                              \
    X(Ref<GameObject>, Krumlo, )                                             \
    X(Ref<GameObject>, MorglaBody, ) /* his figure, shown again on return */ \
    X(Ref<GameObject>, KrumloEyes, )                                         \
    X(Ref<GameObject>, MorglaStartPos1, )                                    \
    X(Ref<GameObject>, MorglaStartPos2, )                                    \
    X(Ref<GameObject>, MorglaStartPos3, )                                    \
    X(Ref<GameObject>, MorglaStartPos4, )                                    \
    X(float, timerCount, 0)     /* seconds left before the return */         \
    X(bool, startTimer, false)  /* the countdown after a falling body */     \
    X(bool, startTimer2, false) /* the countdown after a shot body */        \
    X(float, RandomNR, 0)       /* the start position drawn last */          \
    X(bool, playerDead, false)                                               \
    X(bool, SecurityKeyGone, false) /* the player took his key */
class krumloRestart : public Behaviour {
  public:
    MORGLA_FIELDS(krumloRestart)

    void update() override;
    // The return time after a falling body, and after a shot body.
    void setTime();
    void setTime2();
    // His knock-out is over: its flags cleared, waiting as at a way point, his eyes back.
    void noArrow();

    static void declare(ClassDecl<krumloRestart>& d);
};

}  // namespace morgla
