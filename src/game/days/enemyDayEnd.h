// What the two day ends put back on the enemies, written once for both sequences: the start
// places by the enemies in play, and the state each sequence clears.
#pragma once

#include "engine/scene.h"

namespace morgla {

class EnemyAIMorgla;
class EnemyAIKrumlo;

// Each enemy in play ("morglakrumloboth": 0 both, 1 Morgla, 2 Krumlo) is taken out, put at its
// start place (position only) and brought back.
void enemiesBackToStart(GameObject& morgla, const GameObject& morglaStart, GameObject& krumlo,
                        const GameObject& krumloStart);

// After a capture anywhere but under a bed: the enemy waits at its start place.
void clearAfterCapture(EnemyAIMorgla& m);
void clearAfterCapture(EnemyAIKrumlo& k);
// After a capture under a bed: the hiding flags go, and Morgla walks her way points again.
void clearAfterUnderBed(EnemyAIMorgla& m);
void clearAfterUnderBed(EnemyAIKrumlo& k);

}  // namespace morgla
