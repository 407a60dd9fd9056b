/*
 * Plays one footstep for either enemy, with the clip list chosen by the ground underfoot.
 */
#include "game/enemies/enemyFootsteps.h"

#include "engine/audio.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "game/days/gameSettings.h"
#include "game/need.h"

namespace morgla {

void enemyFootstep(Component& step, const SoundList& floor, const SoundList& gravel, bool walkGrus,
                   int outOfPlay) {
    using namespace GameSettings;
    if (Settings::getInt(kDiffData) == Practice || Settings::getInt(kMorglaKrumloBoth) == outOfPlay) return;
    const SoundList& clips = walkGrus ? gravel : floor;
    if (clips.empty()) return;
    // The range leaves out its upper bound: three clips give index 0, 1 or 2.
    need<AudioSource>(step).playOneShot(clips[Random::range(0, static_cast<int>(clips.size()))], 1);
}

}  // namespace morgla
