// What every noise maker shares: telling an enemy it heard something, and moving that enemy's
// marker to the noise. The enemies look the markers up by name: Morgla's current one is
// "TempNavObjects(Clone)", Krumlo's "TempNavObjectsKrumlo(Clone)"; a marker being replaced gets
// "Old" appended and is destroyed 0.5 s later.
#pragma once

#include <string>

#include "engine/audio.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace morgla {

namespace noise {

inline constexpr const char* kMorglaMarker = "TempNavObjects(Clone)";
inline constexpr const char* kKrumloMarker = "TempNavObjectsKrumlo(Clone)";
inline constexpr const char* kOld = "Old";

// How an enemy is told. A full alert also clears the search timer; members that do not keep the
// watchdog also clear `resetSafeTimer`, so the enemy's stand-still watchdog starts afresh.
enum class Alert { Full, FullKeepsWatchdog, FlagOnly };

// Alerts the enemy whose root is `root` (an EnemyAIMorgla or EnemyAIKrumlo on it); nothing
// without a root or behaviour.
void alert(GameObject* root, Alert how);

// Whether an enemy is in play by "morglakrumloboth": Morgla not when it is 2, Krumlo not when 1.
bool morglaInPlay();
bool krumloInPlay();

// The marker step of the common routine: the current marker `name` is renamed to name + "Old",
// a fresh copy of `marker` takes its name at the given place, and the old one goes 0.5 s later;
// an old marker found alone is destroyed first. Runs on the noise maker that starts it.
Routine placeMarker(TemplateRef marker, std::string name, Vec3 position, Quat rotation);

// The creaking spot's and the clock's marker step, all in one frame: a current marker is only
// renamed (it stays, as "...Old") and a new one is made; an old marker found alone is destroyed
// and no new one is made. Returns whether a marker was placed.
bool placeMarkerNow(const TemplateRef& marker, const std::string& name, Vec3 position, Quat rotation);

// Plays a clip once on the audio source of `on` (or at its position when it has none).
void playOnce(GameObject& on, const SoundAsset& clip);

// A fallen object for the day's clean-up to find: its collider off, its body held still and
// "(Clone)" appended to its name (unless `rename` is false). `allColliders` turns off every collider
// of the object itself.
void laidToRest(GameObject* fallen, bool allColliders = false, bool rename = true);

}  // namespace noise

}  // namespace morgla
