#pragma once

#include "engine/scene.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/enemyRestart.h"

namespace morgla {

// Morgla's knock-out controller, on "GameController": once her body has faded it counts down the
// mode's time and brings her back at one of her four start positions, waiting as at a way point.
// A capture of the player ends it at once.
#define morglaRestart_FIELDS(X)                                              \
    X(Ref<GameObject>, Morgla, )                                             \
    X(Ref<GameObject>, MorglaBody, ) /* her figure, shown again on return */ \
    X(Ref<GameObject>, MorglaEyeLock, )                                      \
    ENEMY_RESTART_FIELDS(X)
class morglaRestart : public enemyRestart<morglaRestart, EnemyAIMorgla> {
  public:
    MORGLA_FIELDS(morglaRestart)

    Ref<GameObject>& enemy() { return Morgla; }
    // Her knock-out is over: its flags cleared, waiting as at a way point.
    void noArrow();
};

}  // namespace morgla
