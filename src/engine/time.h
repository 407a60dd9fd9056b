// Game time. The frame time is the unscaled frame length times the time scale; physics steps
// are 0.02 s of scaled time. A time scale of 0 stops physics steps, waits, animation and every
// timer that adds the frame time. The time scale outlives scene loads. Headless runs use frames
// of exactly 1/60 s. Game logic never reads the wall clock.
#pragma once

namespace morgla::Time {

// Seconds of scaled time since the last frame (inside fixedUpdate: the fixed step).
float deltaTime();
float fixedDeltaTime();
float unscaledDeltaTime();
// Scaled and unscaled seconds since the game started.
float time();
float unscaledTime();
float timeScale();
void setTimeScale(float scale);
// Frames since the game started; the first frame is 1.
long frameCount();

}  // namespace morgla::Time
