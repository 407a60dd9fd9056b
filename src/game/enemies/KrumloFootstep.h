#pragma once

#include "engine/scene.h"

namespace morgla {

// Krumlo's footsteps: the walk clip calls `step` at each footfall; `walkGrus` is set on gravel.
#define KrumloFootstep_FIELDS(X)       \
    X(SoundList, footstepKrumlo, )     \
    X(SoundList, footstepGrusKrumlo, ) \
    X(bool, walkGrus, false)
class KrumloFootstep : public Behaviour {
  public:
    MORGLA_FIELDS(KrumloFootstep)
    void step();
    static void declare(ClassDecl<KrumloFootstep>& d) {
        declareFields(d);
        d.method("step", &KrumloFootstep::step);
    }
};

}  // namespace morgla
