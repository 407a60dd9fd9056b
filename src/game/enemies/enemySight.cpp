/*
 * Decides each frame whether an enemy's eye sees the player and writes the answer into that
 * enemy's own `seePlayer`. The eye's update turns mode, crouching and hiding into a squared range;
 * `look` then tests the line, the range and the camera's view, in that order. Some outcomes leave
 * the flag untouched, so a sighting can outlast the frame that made it.
 */
#include "game/enemies/enemySight.h"

#include "engine/physics.h"
#include "engine/settings.h"
#include "game/days/gameSettings.h"
#include "game/enemies/EnemyAIKrumlo.h"
#include "game/enemies/EnemyAIMorgla.h"
#include "game/enemies/EnemyEye.h"
#include "game/enemies/EnemyEyeKrumlo.h"
#include "game/need.h"
#include "game/player/playerCrawl.h"

namespace morgla {

float sightRangeSquared(int diffData, bool crouching, bool hiding) {
    using namespace GameSettings;
    // Rows: neither, one of crouching and hiding, both. Columns: Hard and Extreme, Normal, others.
    static const float table[3][3] = {{800, 700, 200}, {600, 500, 150}, {400, 300, 100}};
    // Crouching but not hiding in Hard gives row 1, column 0: 600, a range of about 24.5 metres.
    const int row = (crouching ? 1 : 0) + (hiding ? 1 : 0);
    const int column = diffData == Hard || diffData == Extreme ? 0 : diffData == Normal ? 1 : 2;
    return table[row][column];
}

void look(const SightInput& in, bool& seePlayer) {
    if (!in.target) return;
    const Vec3 at = in.target->transform().position();
    // Without a camera the point fails the view test below, so a clear line within range clears
    // the flag.
    const Vec3 v = in.cam ? in.cam->worldToViewportPoint(at) : Vec3{-1, -1, -1};
    const Vec3 d = at - in.eye;
    const float d2 = glm::dot(d, d);
    Physics::RaycastHit hit;
    if (!Physics::linecast(in.eye, at, hit, in.layerMask)) return;
    if (hit.object->name() != in.target->name()) {
        seePlayer = false;  // a wall, a door, furniture
        return;
    }
    if (d2 >= in.seeRangeSquared) return;  // out of range: the flag keeps its value
    if (v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0) {
        // In a hole the player is not newly seen, but a flag already true stays true.
        if (!in.playerInHole) seePlayer = true;
    } else {
        seePlayer = false;
    }
}

template <class Self, class Enemy>
void eyeBehaviour<Self, Enemy>::awake() {
    Self& eye = self();
    eye.layerMask = ~eye.layerMask;
    eye.cam.reset(getComponent<Camera>());
}

template <class Self, class Enemy>
void eyeBehaviour<Self, Enemy>::update() {
    Self& eye = self();
    Enemy& enemy = need<Enemy>(eye.enemy());
    const bool crouching = need<playerCrawl>(eye.playerCrouch).PlayerHukarSig;
    const int diffData = Settings::getInt(GameSettings::kDiffData);
    if (!eye.target || !eye.myTransform) return;
    eye.seeRange = sightRangeSquared(diffData, crouching, enemy.playerHiding);
    look({eye.myTransform->transform().position(), eye.target.get(), eye.cam.get(), eye.layerMask,
          eye.seeRange, enemy.playerInHole},
         enemy.seePlayer);
}

// The member bodies are in this file, so both eyes are instantiated here for other files to link
// against.
template class eyeBehaviour<EnemyEye, EnemyAIMorgla>;
template class eyeBehaviour<EnemyEyeKrumlo, EnemyAIKrumlo>;

}  // namespace morgla
