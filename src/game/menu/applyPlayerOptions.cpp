/*
 * Copies the player's options into the audio mix, the screen gamma, the camera and the head-bob
 * clips on every update. The camera and the animation are optional, and their steps are skipped
 * when empty.
 */
#include "game/menu/applyPlayerOptions.h"

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/render.h"
#include "game/menu/playerOptions.h"
#include "game/player/FPSControllerNEW.h"

namespace morgla {

void applyPlayerOptions::start() {
    // Must come before update, which may already put the view back to this position.
    if (headBob) bobRest_ = headBob->transform().localPosition();
    update();
}

void applyPlayerOptions::update() {
    Audio::setMix(PlayerOptions::masterVolume(), PlayerOptions::musicVolume(),
                  PlayerOptions::effectsVolume());
    Screen::setGamma(PlayerOptions::gamma());
    if (playerView) {
        const float fov = PlayerOptions::fieldOfView();
        // Written only on a change, so a field of view set by other code lasts until the option
        // moves.
        if (fov != fieldOfView_) playerView->fieldOfView = fov;
        fieldOfView_ = fov;
    }
    if (headBob) {
        const bool bob = PlayerOptions::viewBob();
        for (bool day2 : {false, true})
            for (bool day3 : {false, true})
                if (AnimationState* clip = headBob->state(FPSControllerNEW::headBobClip(day2, day3)))
                    clip->posed = bob;
        // Runs once per switch-off; bobbing_ starts true, so it also runs when the scene starts
        // with the bob off.
        if (!bob && bobbing_) headBob->transform().setLocalPosition(bobRest_);
        bobbing_ = bob;
    }
}

MORGLA_REGISTER(applyPlayerOptions)

}  // namespace morgla
