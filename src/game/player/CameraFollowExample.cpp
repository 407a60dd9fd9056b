#include "game/player/CameraFollowExample.h"

#include "engine/input.h"
#include "engine/time.h"
#include "game/menu/playerOptions.h"
#include "game/need.h"

namespace morgla {

void CameraFollowExample::awake() {
    SensData.reset(&need<saveSensitivityData>(senseHolder));
    PitchSpeed = SensData->sliderValue * 0.5f;
    YawSpeed = SensData->sliderValue;
}

void CameraFollowExample::update() {
    // On a desktop the mouse turns the look pad while the player is in control and the game runs;
    // otherwise (in bed, caught, paused) it is a pointer on the screen's controls again.
    Input::setMouseLook(playerActive->activeInHierarchy() && Time::timeScale() > 0);
    PitchSpeed = playerActive->activeInHierarchy() ? YawSpeed * 0.5f : 0;
    SensData.reset(&need<saveSensitivityData>(senseHolder));
    YawSpeed = SensData->sliderValue;
    if (!RotateJoystick) return;

    const float dt = Time::deltaTime();
    const float turn = RotateJoystick->axis("Horizontal") * YawSpeed * 5 * dt;
    const float tilt = RotateJoystick->axis("Vertical") * (PlayerOptions::invertLook() ? -1.0f : 1.0f);
    rotationx += dt * tilt * PitchSpeed * 5;
    player->transform().rotate(Vec3{0, turn, 0}, Space::World);
    rotationx = math::clamp(rotationx, -80, 80);
    Transform& head = playerHead->transform();
    head.setLocalEulerAngles(Vec3{-rotationx, 0, head.localEulerAngles().y});
}

void CameraFollowExample::onDisable() {
    Input::setMouseLook(false);
}

MORGLA_REGISTER(CameraFollowExample)

}  // namespace morgla
