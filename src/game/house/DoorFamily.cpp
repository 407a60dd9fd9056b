/*
 * Steps shared by the door templates, which call them from their updates, routines and trigger
 * events. A missing component or reference is tolerated: the helpers then do nothing, or answer
 * null or false.
 */
#include "game/house/DoorFamily.h"

namespace morgla::door_detail {

Collider* solidCollider(GameObject& door) {
    for (auto& c : door.components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && !collider->isTrigger())
            return collider;
    return nullptr;
}

bool playing(GameObject& door, const char* clip) {
    auto* anim = door.getComponent<Animation>();
    return anim && anim->isPlaying(clip);
}

void setCarving(const Ref<NavMeshObstacle>& obstacle, bool on) {
    if (obstacle) obstacle->carving = on;
}

void contact(GameObject& door, Collider& other, bool moving, bool playerOnly) {
    bool player = other.gameObject().compareTag("Player");
    Collider* leaf = solidCollider(door);
    if (!leaf || &other == leaf) return;
    if (moving) {
        if (player) Physics::ignoreCollision(*leaf, other, true);
    } else if (player || !playerOnly) {
        // The ignoring set above outlasts the move, so a contact at rest has to undo it for that
        // pair.
        Physics::ignoreCollision(*leaf, other, false);
    }
}

}  // namespace morgla::door_detail
