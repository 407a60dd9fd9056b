#pragma once

#include "engine/scene.h"

namespace morgla {

// Morgla's footsteps: the walk clip calls `step` at each footfall; `walkGrus` is set on gravel.
#define MorglaFootstep_FIELDS(X)       \
    X(SoundList, footstepMorgla, )     \
    X(SoundList, footstepGrusMorgla, ) \
    X(bool, walkGrus, false)
class MorglaFootstep : public Behaviour {
  public:
    MORGLA_FIELDS(MorglaFootstep)
    void step();
    static void declare(ClassDecl<MorglaFootstep>& d) {
        declareFields(d);
        d.method("step", &MorglaFootstep::step);
    }
};

}  // namespace morgla
