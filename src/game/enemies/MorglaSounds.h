#pragma once

#include "engine/scene.h"

namespace morgla {

// An enemy's voice, on its voice object: a muttered line when a search ends, a laugh on seeing
// the player. Each replaces what the voice was saying.
#define MorglaSounds_FIELDS(X) \
    X(SoundList, Talk, )       \
    X(SoundList, See, )
class MorglaSounds : public Behaviour {
  public:
    MORGLA_FIELDS(MorglaSounds)

    void startMorglaSound();
    void morglaSkrattar();
    static void declare(ClassDecl<MorglaSounds>& d);

  private:
    void say(const SoundList& clips);
};

}  // namespace morgla
