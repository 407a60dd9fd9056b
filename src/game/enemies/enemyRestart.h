// What the two knock-out controllers (`morglaRestart`, `krumloRestart`) share: the fields of the
// countdown, the return times of the modes, and the countdown that brings the enemy back at one of
// its four start positions. Each controller adds its enemy, its body and eyes, and what its
// `noArrow` clears.
#pragma once

#include "engine/navigation.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "game/days/gameSettings.h"
#include "game/enemies/knockOut.h"
#include "game/need.h"

namespace morgla {

// The fields both controllers list after their own enemy, body and eyes.
#define ENEMY_RESTART_FIELDS(X)                                          \
    X(Ref<GameObject>, MorglaStartPos1, )                                \
    X(Ref<GameObject>, MorglaStartPos2, )                                \
    X(Ref<GameObject>, MorglaStartPos3, )                                \
    X(Ref<GameObject>, MorglaStartPos4, )                                \
    X(float, timerCount, 0)     /* seconds left before the return */     \
    X(bool, startTimer, false)  /* the countdown after a falling body */ \
    X(bool, startTimer2, false) /* the countdown after a shot body */    \
    X(float, RandomNR, 0)       /* the start position drawn last */      \
    X(bool, playerDead, false)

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

// The controller `Self` of the enemy behaviour `Enemy`: `Self` lists its fields (with
// ENEMY_RESTART_FIELDS), names its enemy's object in `enemy()` and clears the knock-out in
// `noArrow()`. A capture of the player (`playerDead`, which mirrors the enemy's `playerGetCaught`)
// ends a countdown at once.
template <class Self, class Enemy>
class enemyRestart : public Behaviour {
  public:
    void update() override {
        Self& r = self();
        r.playerDead = need<Enemy>(r.enemy()).playerGetCaught;
        // Switched on again, the enemy runs its enable handler (Krumlo's takes away a key that is
        // gone).
        restartCountdowns(r, *r.enemy(), Time::deltaTime(), [&r] { r.noArrow(); });
    }
    // The return time after a falling body, and after a shot body.
    void setTime() { self().timerCount = returnTime(difficulty(), false, self().timerCount); }
    void setTime2() { self().timerCount = returnTime(difficulty(), true, self().timerCount); }

    static void declare(ClassDecl<Self>& d) {
        Self::declareFields(d);
        d.method("setTime", &Self::setTime);
        d.method("setTime2", &Self::setTime2);
        d.method("noArrow", &Self::noArrow);
    }

  private:
    Self& self() { return static_cast<Self&>(*this); }
    static int difficulty() { return Settings::getInt(GameSettings::kDiffData); }
};

}  // namespace morgla
