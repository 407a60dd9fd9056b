// Sound: clips, sources on objects, one-shots at a world point, the listener, master volume and
// pause.
//
//   auto* src = getComponent<AudioSource>();
//   src->playOneShot(footstepConcrete[i]);         // once, at full volume
//   src->clip = fallWindSound; src->play();        // the source's own clip (restarts it)
//   Audio::playClipAtPoint(turnOnCameras, transform().position());
//
// Clips are sound assets named by file stem: assets/sounds/NAME.wav (8- or 16-bit PCM, mono or
// stereo) or NAME.ogg (Ogg Vorbis). Each is decoded once, at its first use, and kept; a clip that
// is missing or cannot be read plays nothing and is reported once on standard error.
//
// An AudioSource plays its `clip` with play(), and any number of one-shots over it. A source that
// is `spatial` is heard from its object's position: louder to the side it is on, and quieter with
// distance (full volume up to `minDistance`, then volume × minDistance / distance, no quieter
// than at `maxDistance`); otherwise it is heard as is, in both ears. `playOnAwake` plays the clip
// each time the source becomes active; deactivating, disabling or destroying a source stops
// everything it plays. Volume, pitch, loop and position changes apply while it plays.
//
// The AudioListener is the ear: put one on the camera that draws the screen. When several are
// active, the one activated last hears.
//
// Time: sounds run in unscaled time. A time scale of 0 (the pause menu) does not stop them, so
// the click of the pause button is heard and the music goes on; Audio::setPaused(true) holds every
// sound where it stands (and sounds started meanwhile wait) until setPaused(false).
//
// At most 32 sounds play at once. When all are busy, a new sound takes the place of the least
// important one (the highest `priority` number, then one-shots before clips, then the oldest) if
// that one is not more important than the new sound; otherwise the new sound does not play.
//
// Headless runs open no sound device: a recording back end plays sounds silently in game time (a
// clip of N samples at R per second plays for N / R seconds, so for exactly that many frames of
// 1/60 s, rounded up) and keeps a record of everything that started, for tests. A windowed run on
// a machine whose sound device cannot be opened does the same, silently, after one line on
// standard error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene.h"

namespace morgla {

#define AudioSource_FIELDS(X)                                                          \
    X(SoundAsset, clip, , MayBeEmpty)                                                  \
    X(float, volume, 1)                                                                \
    X(float, pitch, 1) /* playback rate: 2 plays an octave higher, in half the time */ \
    X(bool, loop, false)                                                               \
    X(bool, playOnAwake, true)                                                         \
    X(bool, mute, false)                                                               \
    X(bool, spatial, false) /* positional (heard from the object) or flat */           \
    X(float, minDistance, 1)                                                           \
    X(float, maxDistance, 500)                                                         \
    X(int, priority, 128) /* 0 most important ... 256 least */                         \
    X(bool, music, false) /* takes the player's music volume, else the effects volume */
class AudioSource : public Component {
  public:
    MORGLA_FIELDS(AudioSource)

    // Plays `clip` from its start (restarting it if it plays). Does nothing while the source is
    // not active and enabled, or without a clip.
    void play();
    // Stops the clip and the one-shots.
    void stop();
    void pause();
    void unPause();
    // Plays a clip once over whatever the source plays, at volume × volumeScale.
    void playOneShot(const SoundAsset& oneShot, float volumeScale = 1);
    // The source's own clip is playing (not paused, not finished); one-shots do not count.
    bool isPlaying() const;
    // Seconds into the clip (0 when it does not play).
    float time() const;
    void setTime(float seconds);

    static void declare(ClassDecl<AudioSource>& d);

  protected:
    void onActivated() override;
    void onDeactivated() override;

  private:
    friend class AudioSystem;
    int voice_ = -1;
    uint32_t generation_ = 0;
};

class AudioListener : public Component {
  public:
    static void declare(ClassDecl<AudioListener>&) {}

  protected:
    void onActivated() override;
    void onDeactivated() override;
};

namespace Audio {

// Plays a clip once, heard from a world point (positional, minDistance 1, maxDistance 500).
void playClipAtPoint(const SoundAsset& clip, Vec3 position, float volume = 1);
// Master volume 0 ... 1, over every sound.
void setMasterVolume(float volume);
float masterVolume();
// The player's mix, each 0 ... 1, over the master volume: every sound takes `master`, and a source
// marked `music` takes `music` too, every other sound (one-shots at a point included) `effects`.
// It lasts across scene loads (the game's master volume does not touch it).
void setMix(float master, float music, float effects);
// Holds every sound where it stands, or lets them go on.
void setPaused(bool paused);
bool paused();
// Length of a clip in seconds; 0 if it cannot be loaded.
float length(const SoundAsset& clip);

// One start of a sound, as recorded by headless runs.
struct Played {
    std::string clip;
    std::string source;      // path of the source's object; empty for a one-shot at a point
    Vec3 position{0, 0, 0};  // where it started (the source's world position, or the point)
    float volume = 1;        // the source's volume (× the one-shot's scale), or the point's volume
    float pitch = 1;
    long frame = 0;   // frame count when it started
    double time = 0;  // unscaled time when it started
    bool oneShot = false;
    bool loop = false;
    bool spatial = false;
};
// Every sound started since the engine began (headless runs; empty with a sound device).
const std::vector<Played>& record();
void clearRecord();

// A sound playing now.
struct Playing {
    std::string clip;
    std::string source;  // as in Played
    bool oneShot = false;
    bool loop = false;
    bool paused = false;
    float time = 0;  // seconds into the clip
    bool spatial = false;
    Vec3 position{0, 0, 0};  // where it is heard from now (spatial sounds)
    float volume = 1;        // its gain before the listener, the mix and distance
    float mixed = 1;         // the same after the player's mix (what the device is given)
    float minDistance = 1;   // full volume up to here, then volume × minDistance / distance
    float maxDistance = 500;
};
std::vector<Playing> playing();

}  // namespace Audio

// Extra folders searched for sounds after assets/sounds (test fixtures).
void addSoundDir(const std::filesystem::path& dir);

}  // namespace morgla
