#pragma once

#include "game/enemies/enemyFootsteps.h"

namespace morgla {

class EnemyAIMorgla;

// Morgla's footsteps: the walk clip calls `step` at each footfall; `walkGrus` is set on gravel.
#define MorglaFootstep_FIELDS(X)       \
    X(SoundList, footstepMorgla, )     \
    X(SoundList, footstepGrusMorgla, ) \
    X(bool, walkGrus, false)
class MorglaFootstep : public enemyFootsteps<MorglaFootstep, EnemyAIMorgla> {
  public:
    MORGLA_FIELDS(MorglaFootstep)
    auto stepSounds() const { return std::tie(footstepMorgla, footstepGrusMorgla); }
};

}  // namespace morgla
