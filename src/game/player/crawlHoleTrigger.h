#pragma once

#include "engine/scene.h"

namespace morgla {

// A crawl hole: in every physics step the player spends inside, Morgla counts him hidden (in a
// hole, out of her sight) and the crouch button is gone, so he cannot stand up in it. Leaving it
// gives both back.
#define crawlHoleTrigger_FIELDS(X)                           \
    X(Ref<GameObject>, morgla, ) /* carries EnemyAIMorgla */ \
    X(Ref<GameObject>, morglaEyes, )                         \
    X(Ref<GameObject>, crouchButton, )
class crawlHoleTrigger : public Behaviour {
  public:
    MORGLA_FIELDS(crawlHoleTrigger)

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace morgla
