// The one volume ramp of the game's faders (the ambiences, the chase and teddy music, the menu
// music, the fall's wind), and the steps the two chase-music faders share.
#pragma once

#include <algorithm>

#include "engine/audio.h"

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

}  // namespace morgla::music_fade
