// The one volume ramp of the game's faders (the ambiences, the chase and teddy music, the menu
// music, the fall's wind), and the frame the two chase-music faders share.
#pragma once

#include <algorithm>
#include <initializer_list>

#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/time.h"

// The fields both chase-music faders list after their silencers (`chaseFrame` works them).
#define CHASE_MUSIC_FIELDS(X)  \
    X(bool, startFade, false)  \
    X(bool, musicOn, false)    \
    X(bool, startMusic, false) \
    X(bool, stopMusic, false)  \
    X(float, volume, 0)

namespace morgla::music_fade {

// Moves `volume` by `rate` per second towards `target`, never past it; true once it is there.
inline bool ramp(float& volume, float target, float rate, float dt) {
    if (volume < target)
        volume = std::min(volume + rate * dt, target);
    else
        volume = std::max(volume - rate * dt, target);
    return volume == target;
}

inline constexpr float kFullVolume = 0.7f;
inline constexpr float kRiseRate = 0.2f;

// Lowers `volume` by `rate` per second. Once it reaches 0 it is held there, the source stops and
// `startMusic` clears, so that the next chase starts the source again; returns true then.
inline bool fadeOut(float& volume, bool& startMusic, float rate, float dt, AudioSource* source) {
    if (!ramp(volume, 0, rate, dt)) return false;
    if (source) source->stop();
    startMusic = false;
    return true;
}

// Raises `volume` to full over the chase's start and starts the source once per chase.
inline void fadeIn(float& volume, bool& musicOn, bool& startMusic, float dt, AudioSource* source) {
    if (!musicOn && ramp(volume, kFullVolume, kRiseRate, dt)) musicOn = true;
    if (!startMusic) {
        startMusic = true;
        if (source) source->play();
    }
}

// What silences a chase-music fader at once: a flag of the fader and the rate of its fade.
struct Silencer {
    bool* flag;
    float rate;
};

// One frame of the chase-music fader `f` (with `playerCaught`-like flags, `startFade`, `musicOn`,
// `startMusic` and `volume`) on its object's looping source. The first silencer set fades the
// music out at its rate, and once silent clears itself and `startFade`; else the music rises while
// `startFade` is set and fades out at 0.1 per second when it clears. Every fade out lets the next
// start rise again (`musicOn`). Returns the silencer that has just ended, or null.
template <class F>
const bool* chaseFrame(F& f, std::initializer_list<Silencer> silencers) {
    AudioSource* source = f.template getComponent<AudioSource>();
    const float dt = Time::deltaTime();
    const bool* ended = nullptr;
    const Silencer* active = nullptr;
    for (const Silencer& s : silencers)
        if (*s.flag) {
            active = &s;
            break;
        }
    if (active) {
        f.musicOn = false;
        if (fadeOut(f.volume, f.startMusic, active->rate, dt, source)) {
            f.startFade = false;
            *active->flag = false;
            ended = active->flag;
        }
    } else if (f.startFade) {
        fadeIn(f.volume, f.musicOn, f.startMusic, dt, source);
    } else {
        f.musicOn = false;
        if (fadeOut(f.volume, f.startMusic, 0.1f, dt, source)) f.startFade = false;
    }
    if (source) source->volume = f.volume;
    return ended;
}

}  // namespace morgla::music_fade
