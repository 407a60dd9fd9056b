// The four knocked-out bodies (`RagdollFade`, `RagdollShotFade`, `KrumloRagdollFade`,
// `KrumloRagdollShotFade`) share one life: lie still for a while (15 s in Extreme), then fade out
// through a see-through shader, and when faded start their enemy's return countdown and go.
// They differ only in whose restart they tell, whether they were shot, and the parts they carry.
#pragma once

#include <algorithm>

#include "engine/render.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "game/days/gameSettings.h"
#include "game/need.h"

namespace morgla {

// The fields every body has, in their declared order up to its parts.
#define FADING_BODY_HEAD_FIELDS(X)                                                   \
    X(Ref<GameObject>, gameController, , MayBeEmpty) /* found by name at creation */ \
    X(bool, ragdollFade, false)                      /* fading now */                \
    X(std::string, shader1, "lit")                                                   \
    X(std::string, shader2, "transparent") /* a see-through shader of the engine */  \
    X(Ref<MeshRenderer>, rend, )                                                     \
    X(Ref<GameObject>, ragdollTexture, , MayBeEmpty) /* a part whose colour fades with it */
#define FADING_BODY_TAIL_FIELDS(X)                                    \
    X(Ref<GameObject>, Bat, , MayBeEmpty) /* hidden while fading */   \
    X(float, fadeStartTime, 10)           /* seconds before fading */ \
    X(float, timerCount, 3)               /* the fade's length, seconds */

namespace fadingBody {

// How long a body lies before it fades.
inline float lyingTime(float fadeStartTime) {
    return GameSettings::difficulty() == GameSettings::Extreme ? 15.0f : fadeStartTime;
}

// Each frame's colour-alpha step of a fading renderer.
inline void fadeOut(MeshRenderer* r, float dt) {
    if (r) r->color.a = std::max(0.0f, r->color.a - 0.2f * dt);
}

inline void hide(const Ref<GameObject>& o) {
    if (o) o->setActive(false);
}

// From creation: lie `lyingTime`, then fade.
template <class B>
Routine lie(B& b) {
    co_await Wait(lyingTime(b.fadeStartTime));
    b.ragdollFade = true;
}

// One frame of body `b` of the enemy whose restart is `R`. `shot` picks the shot body's return
// time; `hideParts` hides the parts that go at once, `fadeParts` fades the ones that fade.
template <class R, class B, class Hide, class Fade>
void update(B& b, bool shot, Hide&& hideParts, Fade&& fadeParts) {
    R& restart = need<R>(b.gameController);
    if (restart.playerDead) b.ragdollFade = true;
    if (!b.ragdollFade) return;
    const float dt = Time::deltaTime();
    b.timerCount -= dt;
    hide(b.Bat);
    hideParts();
    if (b.rend->shader != b.shader2) b.rend->setShader(b.shader2);
    fadeOut(b.rend.get(), dt);
    if (b.ragdollTexture && b.ragdollTexture.get() != &b.rend->gameObject())
        fadeOut(b.ragdollTexture->template getComponent<MeshRenderer>(), dt);
    fadeParts(dt);
    if (b.timerCount < 0) {
        b.ragdollFade = false;
        if (shot) {
            restart.setTime2();
            restart.startTimer2 = true;
        } else {
            restart.setTime();
            restart.startTimer = true;
        }
        destroy(&b.gameObject());
    }
}

}  // namespace fadingBody

}  // namespace morgla
