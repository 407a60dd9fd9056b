#pragma once

#include "engine/scene.h"

namespace morgla {

// The ventilation duct: like a crawl hole, but told once on the way in and once on the way out,
// and Morgla's eyes are shut while the player is inside.
#define crawlVentilTrumma_FIELDS(X)                              \
    X(Ref<GameObject>, morgla, )     /* carries EnemyAIMorgla */ \
    X(Ref<GameObject>, morglaEyes, ) /* carries EnemyEye */      \
    X(Ref<GameObject>, crouchButton, )
class crawlVentilTrumma : public Behaviour {
  public:
    MORGLA_FIELDS(crawlVentilTrumma)

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace morgla
