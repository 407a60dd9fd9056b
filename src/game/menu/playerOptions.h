#pragma once

#include <string_view>

#include "game/days/gameSettings.h"

namespace morgla {

// The player's options, one row each: name, settings key, the words on screen, and for a toggle
// its default (0 or 1), for a slider its range and default (whole numbers, as stored). The
// option controls (PlayerOptionToggle, PlayerOptionSlider) name a row; applyPlayerOptions and the
// readers below use them; the house and menu generators lay out one control per row
// (tools/housegen/tables.py reads the rows). Keep one a line.
#define PLAYER_OPTIONS(TOGGLE, SLIDER)                                \
    TOGGLE(captions, kCaptionsOnOff, "CAPTIONS", 0)                   \
    TOGGLE(viewBob, kViewBobOnOff, "VIEW BOB", 1)                     \
    TOGGLE(invertLook, kInvertLook, "INVERT LOOK", 0)                 \
    SLIDER(fieldOfView, kFieldOfView, "FIELD OF VIEW", 60, 100, 60)   \
    SLIDER(brightness, kBrightness, "BRIGHTNESS", 50, 250, 100)       \
    SLIDER(masterVolume, kMasterVolume, "MASTER VOLUME", 0, 100, 100) \
    SLIDER(musicVolume, kMusicVolume, "MUSIC VOLUME", 0, 100, 100)    \
    SLIDER(effectsVolume, kEffectsVolume, "EFFECTS VOLUME", 0, 100, 100)

namespace PlayerOptions {

struct Row {
    const char* name;
    const char* key;
    const char* words;
    bool toggle;
    int min, max, byDefault;
};

#define PLAYER_OPTION_TOGGLE(name, key, words, byDefault) \
    Row{#name, GameSettings::key, words, true, 0, 1, byDefault},
#define PLAYER_OPTION_SLIDER(name, key, words, min, max, byDefault) \
    Row{#name, GameSettings::key, words, false, min, max, byDefault},
inline constexpr Row kRows[] = {PLAYER_OPTIONS(PLAYER_OPTION_TOGGLE, PLAYER_OPTION_SLIDER)};
#undef PLAYER_OPTION_TOGGLE
#undef PLAYER_OPTION_SLIDER

// The row of that name, or null.
const Row* row(std::string_view name);
// The stored value within the row's range, or its default when none is stored.
int value(const Row& r);
void store(const Row& r, int value);

// The readers the game uses.
bool captions();
bool viewBob();
bool invertLook();
float fieldOfView();
float gamma();
// The three volumes as shares (0 ... 1).
float masterVolume();
float musicVolume();
float effectsVolume();

}  // namespace PlayerOptions

}  // namespace morgla
