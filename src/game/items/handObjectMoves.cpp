#include "game/items/handObjectMoves.h"

#include <algorithm>

#include "engine/time.h"

namespace morgla {

void handObjectMoves::awake() {
    speed = 3;
    Transform& followed = goFollow->transform();
    vectOffset = followed.inverseTransformDirection(transform().position() - followed.position());
}

void handObjectMoves::update() {
    Transform& followed = goFollow->transform();
    transform().setPosition(followed.position() + followed.transformDirection(vectOffset));
    // A long frame turns it all the way, never past the followed rotation.
    float t = std::clamp(speed * Time::deltaTime(), 0.0f, 1.0f);
    transform().setRotation(glm::slerp(transform().rotation(), followed.rotation(), t));
}

MORGLA_REGISTER(handObjectMoves)

}  // namespace morgla
