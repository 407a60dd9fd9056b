#include "game/player/bedEyes.h"

#include "engine/time.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/need.h"
#include "game/player/CameraFollowExample.h"

namespace morgla {

template <int K>
void bedEyesOf<K>::awake() {
    transform().setLocalRotation(Quat{1, 0, 0, 0});
    // The view's camera is below it; the view is off (inactive) until the player hides.
    if (Transform* cam = transform().find(kCamera)) playerStop.reset(&cam->gameObject());
    if (playerStop) playerStopscript.reset(playerStop->getComponent<CameraFollowExample>());
}

template <int K>
void bedEyesOf<K>::update() {
    // Only while an enemy is taking the player from under this bed.
    if (need<EnemyAIKrumlo>(krumlo).morglaGetPlayer) {
        if (!lookAtMorgla) return;
        turnTowards(*morgla);
    } else if (need<EnemyAIMorgla>(morgla).krumloGetPlayer && lookAtKrumlo) {
        turnTowards(*krumlo);
    } else {
        return;
    }
    if (playerStopscript) playerStopscript->setEnabled(false);
}

template <int K>
void bedEyesOf<K>::turnTowards(const GameObject& enemy) {
    const Vec3 to = enemy.transform().position() - transform().position();
    const Vec3 dir = math::rotateTowards(transform().forward(), to, speed * Time::deltaTime(), 0);
    transform().setRotation(math::lookRotation(dir));
}

template class bedEyesOf<1>;
template class bedEyesOf<2>;
template class bedEyesOf<3>;
template class bedEyesOf<4>;

MORGLA_REGISTER(bedEyes)
MORGLA_REGISTER(bedEyes2)
MORGLA_REGISTER(bedEyes3)
MORGLA_REGISTER(bedEyes4)

}  // namespace morgla
