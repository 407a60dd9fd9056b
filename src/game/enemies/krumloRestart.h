#pragma once

#include "engine/scene.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/enemyRestart.h"

namespace morgla {

// Krumlo's knock-out controller, on "GameController": Morgla's twin (see morglaRestart), which
// also remembers whether the player took the security key he carries.
#define krumloRestart_FIELDS(X)                                              \
    X(Ref<GameObject>, Krumlo, )                                             \
    X(Ref<GameObject>, MorglaBody, ) /* his figure, shown again on return */ \
    X(Ref<GameObject>, KrumloEyes, )                                         \
    ENEMY_RESTART_FIELDS(X)                                                  \
    X(bool, SecurityKeyGone, false) /* the player took his key */
class krumloRestart : public enemyRestart<krumloRestart, EnemyAIKrumlo> {
  public:
    MORGLA_FIELDS(krumloRestart)

    Ref<GameObject>& enemy() { return Krumlo; }
    // His knock-out is over: its flags cleared, waiting as at a way point, his eyes back.
    void noArrow();
};

}  // namespace morgla
