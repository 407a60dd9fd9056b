#include "game/enemies/MorglaCloseSensor.h"

#include "engine/physics.h"
#include "game/enemies/EnemyEye.h"
#include "game/need.h"

namespace morgla {

void MorglaCloseSensor::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    // Her solid body: the collider that is not a trigger volume.
    for (Collider* c : morgla->getComponents<Collider>())
        if (!c->isTrigger()) c->setEnabled(true);
    need<EnemyEye>(morglaEye).setEnabled(true);
    gameObject().setActive(false);
}

MORGLA_REGISTER(MorglaCloseSensor)

}  // namespace morgla
