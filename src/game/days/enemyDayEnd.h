// What the two day ends (endDay and playerCaughtUnderBed, which both list DAY_END_FIELDS) do
// alike, written once for both sequences: the look held still, the player and the enemies put
// back at their start places, the state each sequence clears on the enemies, and the start of the
// next day.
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

// The look of "Main Camera" is found and held level while the screen goes black.
template <class DayEnd>
void holdTheLook(DayEnd& d);
// The player is taken out and put at his start place, the enemies in play go back to theirs, and
// the touch controls go, the joystick's picture left at `joystickAlpha`.
template <class DayEnd>
void backToTheStart(DayEnd& d, float joystickAlpha);
// The furniture is tidied, the next day starts and the sprung bear traps go.
template <class DayEnd>
void startTheNextDay(DayEnd& d);

}  // namespace morgla
