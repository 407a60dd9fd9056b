// The footsteps of both enemies: their walk clips call `step` at each footfall.
#pragma once

#include <tuple>

#include "engine/fields.h"
#include "engine/scene.h"

namespace morgla {

// Plays one of the floor's (or, on gravel, the gravel's) steps once at full volume on the
// source of `step`'s object, unless Practice or the enemy is out of play ("morglakrumloboth"
// equal to `outOfPlay`).
void enemyFootstep(Component& step, const SoundList& floor, const SoundList& gravel, bool walkGrus,
                   int outOfPlay);

// The footsteps behaviour `Self` of the enemy `Enemy`: `Self` lists its floor and gravel steps
// and `walkGrus` (set on gravel), and names the two lists in `stepSounds()`.
template <class Self, class Enemy>
class enemyFootsteps : public Behaviour {
  public:
    void step() {
        Self& s = static_cast<Self&>(*this);
        const auto& [floor, gravel] = s.stepSounds();
        enemyFootstep(*this, floor, gravel, s.walkGrus, Enemy::kOutOfPlay);
    }
    static void declare(ClassDecl<Self>& d) {
        Self::declareFields(d);
        d.method("step", &Self::step);
    }
};

}  // namespace morgla
