/*
 * Runs the head bob and plays one random sound per footfall. `walk` makes no sound itself; the
 * rhythm comes from the calls to `step`. `isWalking` gates both.
 */
#include "game/player/Footsteps.h"

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "game/days/gameSettings.h"
#include "game/need.h"
#include "game/player/FPSControllerNEW.h"

namespace morgla {

void Footsteps::walk() {
    Animation& anim = need<Animation>(headBob);
    // The hurt clip plays on the same object, so the bob is left alone until it is over.
    if (anim.isPlaying("playerHurt")) return;
    const char* clip = FPSControllerNEW::headBobClip(day2, day3);
    if (isWalking)
        anim.play(clip);
    else
        anim.stop(clip);
}

void Footsteps::stopwalk() {
    need<AudioSource>(*this).stop();
    need<Animation>(headBob).stop(FPSControllerNEW::headBobClip(day2, day3));
}

void Footsteps::step() {
    if (!isWalking) return;
    // The first flag set wins, concrete before matta before water; with none set the concrete list
    // serves the indoor floor.
    const std::vector<SoundAsset>* clips = &footstepConcrete;
    if (walkConcrete)
        clips = &footstepConcrete;
    else if (walkMatta)
        clips = &footstepMatta;
    else if (walkWater)
        clips = &footstepWater;
    else if (GameSettings::nightmare())
        return;  // nightmare mode: the indoor floor is silent
    // An empty list would leave no clip to index.
    if (clips->empty()) return;
    const SoundAsset& clip = (*clips)[Random::range(0, static_cast<int>(clips->size()))];
    need<AudioSource>(*this).playOneShot(clip, 1);
}

void Footsteps::declare(ClassDecl<Footsteps>& d) {
    declareFields(d);
    d.method("walk", &Footsteps::walk);
    d.method("stopwalk", &Footsteps::stopwalk);
    d.method("step", &Footsteps::step);
}

MORGLA_REGISTER(Footsteps)

}  // namespace morgla
