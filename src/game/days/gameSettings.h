// The keys of the settings store that the game reads and writes, the five difficulty modes, and
// the readers whose stored 0 means something other than 0. Every reader asks the store at the
// moment it needs the value; nothing here keeps a copy.
#pragma once

namespace morgla::GameSettings {

// 0 Normal, 1 Easy, 2 Hard, 3 Extreme, 4 Practice.
inline constexpr const char* kDiffData = "DiffData";
// 0 both enemies, 1 only Morgla, 2 only Krumlo.
inline constexpr const char* kMorglaKrumloBoth = "morglakrumloboth";
inline constexpr const char* kTwoLocksOnOff = "twoLocksOnOff";
// The darker house: fog and a shorter camera range.
inline constexpr const char* kFogOnOff = "fogOnOff";
// 1 while Extreme is the chosen mode: fog without the shorter range.
inline constexpr const char* kFogOnExtreme = "fogOnExtreme";
inline constexpr const char* kNightMareOnOff = "NightMareOnOff";
// 0 music on, 1 music off.
inline constexpr const char* kMusikOnOff = "musikOnOff";
inline constexpr const char* kGraphSettings = "graphSettings";
// The look sensitivity as a whole number; 0 means 150.
inline constexpr const char* kSlideData = "slideData";
inline constexpr const char* kTeddyInPlace = "teddyInPlace";
// The item placement set the next new game uses (1 to 5); 0 before the first game.
inline constexpr const char* kRandomNR = "randomNR";
// Which of the two game-over scenes comes next (0 or 1).
inline constexpr const char* kDiffGOsceneData = "DiffGOsceneData";

// The player's own options (the option menus' second page); none of them changes the rules of
// play. A key never written means the option's default (see playerOptions.h), not 0.
// 1: captions of the sounds heard (off by default).
inline constexpr const char* kCaptionsOnOff = "captionsOnOff";
// 1: the view bobs while walking (the default).
inline constexpr const char* kViewBobOnOff = "viewBobOnOff";
// 1: pushing the look up turns the view down.
inline constexpr const char* kInvertLook = "invertLook";
// The player's field of view in degrees (60 ... 100).
inline constexpr const char* kFieldOfView = "fieldOfView";
// The picture's gamma in hundredths (50 ... 250; 100 leaves it as is).
inline constexpr const char* kBrightness = "brightness";
// Volumes in percent (0 ... 100).
inline constexpr const char* kMasterVolume = "masterVolume";
inline constexpr const char* kMusicVolume = "musicVolume";
inline constexpr const char* kEffectsVolume = "effectsVolume";

enum Difficulty { Normal = 0, Easy = 1, Hard = 2, Extreme = 3, Practice = 4 };

inline constexpr float kDefaultSensitivity = 150;

int difficulty();
bool nightmare();
// The stored look sensitivity, or 150 when none (0) is stored.
float storedSensitivity();

}  // namespace morgla::GameSettings
