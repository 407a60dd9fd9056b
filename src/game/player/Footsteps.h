#pragma once

#include <vector>

#include "engine/scene.h"

namespace morgla {

// The player's footsteps and head bob. The movement stick calls `walk` every frame while held
// and `stopwalk` when let go; the head-bob clips call `step` at each footfall. The surface flags
// are set by the movement's ground probe.
#define Footsteps_FIELDS(X)                                      \
    X(SoundList, footstepConcrete, ) /* also the indoor floor */ \
    X(SoundList, footstepWater, )                                \
    X(SoundList, footstepGrus, )                                 \
    X(SoundList, footstepMatta, )                                \
    X(bool, isWalking, true)                                     \
    X(bool, walkConcrete, false)                                 \
    X(bool, walkMatta, false)                                    \
    X(bool, walkWater, false)                                    \
    X(Ref<GameObject>, headBob, )                                \
    X(bool, day2, false)                                         \
    X(bool, day3, false)
class Footsteps : public Behaviour {
  public:
    MORGLA_FIELDS(Footsteps)

    void walk();
    void stopwalk();
    void step();
    static void declare(ClassDecl<Footsteps>& d);
};

}  // namespace morgla
