#pragma once

#include <vector>

#include "engine/scene.h"

namespace morgla {

// The player's footsteps and head bob. The movement stick calls `walk` every frame while held
// and `stopwalk` when let go; the head-bob clips call `step` at each footfall. The surface flags
// are set by the movement's ground probe.
class Footsteps : public Behaviour {
  public:
    std::vector<SoundAsset> footstepConcrete;  // also the indoor floor's steps
    std::vector<SoundAsset> footstepWater;
    std::vector<SoundAsset> footstepGrus;
    std::vector<SoundAsset> footstepMatta;
    bool isWalking = true;
    bool walkConcrete = false;
    bool walkMatta = false;
    bool walkWater = false;
    Ref<GameObject> headBob;
    bool day2 = false;
    bool day3 = false;

    void walk();
    void stopwalk();
    void step();
    static void declare(ClassDecl<Footsteps>& d);
};

}  // namespace morgla
