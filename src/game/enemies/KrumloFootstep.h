#pragma once

#include "game/enemies/enemyFootsteps.h"

namespace morgla {

class EnemyAIKrumlo;

// Krumlo's footsteps: the walk clip calls `step` at each footfall; `walkGrus` is set on gravel.
#define KrumloFootstep_FIELDS(X)       \
    X(SoundList, footstepKrumlo, )     \
    X(SoundList, footstepGrusKrumlo, ) \
    X(bool, walkGrus, false)
class KrumloFootstep : public enemyFootsteps<KrumloFootstep, EnemyAIKrumlo> {
  public:
    MORGLA_FIELDS(KrumloFootstep)
    auto stepSounds() const { return std::tie(footstepKrumlo, footstepGrusKrumlo); }
};

}  // namespace morgla
