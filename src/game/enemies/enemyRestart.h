// What the two knock-out controllers (`morglaRestart`, `krumloRestart`) share: the return times of
// the modes, and the countdown that brings the enemy back at one of its four start positions.
#pragma once

#include "engine/navigation.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "game/enemies/knockOut.h"

namespace morgla {

// Seconds before the return, by "DiffData": after a falling body (`setTime`) or a shot body
// (`setTime2`). Practice, and a value no mode has, leave `current` as it is.
float returnTime(int diffData, bool shot, float current);

// One frame of the countdowns of `r` (a restart) for the enemy `root`. For each of `startTimer`
// and `startTimer2` that runs, the shared `timerCount` goes down; once it is below zero, or the
// player was caught, that countdown ends and the enemy comes back: taken out, put at the start
// position drawn from [1, 5), shown with its body and solid again, and `backInPlay` resets it.
template <class R, class F>
void restartCountdowns(R& r, GameObject& root, float dt, F&& backInPlay) {
    for (bool* running : {&r.startTimer, &r.startTimer2}) {
        if (!*running) continue;
        r.timerCount -= dt;
        if (!(r.timerCount < 0 || r.playerDead)) continue;
        *running = false;
        root.setActive(false);
        const int n = Random::range(1, 5);
        r.RandomNR = static_cast<float>(n);
        GameObject* starts[] = {r.MorglaStartPos1.get(), r.MorglaStartPos2.get(), r.MorglaStartPos3.get(),
                                r.MorglaStartPos4.get()};
        root.transform().setPosition(starts[n - 1]->transform().position());
        // Put down elsewhere, the agent forgets the path it had.
        if (NavMeshAgent* agent = root.getComponent<NavMeshAgent>()) agent->resetPath();
        root.setActive(true);
        r.MorglaBody->setActive(true);
        setEnemySolid(root, true);
        r.playerDead = false;
        backInPlay();
    }
}

}  // namespace morgla
