// The volume steps shared by the two chase-music faders.
#pragma once

#include "engine/audio.h"

namespace morgla::music_fade {

inline constexpr float kFullVolume = 0.7f;
inline constexpr float kRiseRate = 0.2f;

// Lowers `volume` by `rate` per second. Once it reaches 0 it is held there, the source stops and
// `startMusic` clears, so that the next chase starts the source again; returns true then.
inline bool fadeOut(float& volume, bool& startMusic, float rate, float dt, AudioSource* source) {
    volume -= rate * dt;
    if (volume > 0) return false;
    volume = 0;
    if (source) source->stop();
    startMusic = false;
    return true;
}

// Raises `volume` to full over the chase's start and starts the source once per chase.
inline void fadeIn(float& volume, bool& musicOn, bool& startMusic, float dt, AudioSource* source) {
    if (!musicOn) {
        volume += kRiseRate * dt;
        if (volume >= kFullVolume) {
            volume = kFullVolume;
            musicOn = true;
        }
    }
    if (!startMusic) {
        startMusic = true;
        if (source) source->play();
    }
}

}  // namespace morgla::music_fade
