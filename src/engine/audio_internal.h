// Engine-private side of audio: decoded clips, the back ends that play them, and the system
// that runs the sources. The game sees only audio.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"

namespace morgla {

// Decoded PCM: 16-bit samples, interleaved when stereo.
struct SoundClip {
    std::string name;
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
    size_t frames() const { return channels ? samples.size() / channels : 0; }
    double length() const { return sampleRate ? static_cast<double>(frames()) / sampleRate : 0; }
};

// Readers of whole files in memory. On failure they return nothing and say why in `error`.
std::optional<SoundClip> decodeWav(const std::vector<uint8_t>& bytes, std::string& error);
std::optional<SoundClip> decodeOgg(const std::vector<uint8_t>& bytes, std::string& error);

// The clip of a sound asset, loaded once (null, reported once, if it is missing or unreadable).
std::shared_ptr<const SoundClip> loadSound(const std::string& name);
// Puts a clip made in code under a name (tests, generated sounds).
void putSound(const std::string& name, SoundClip clip);

// What a voice plays with; positions and directions are in the game's (left-handed) world space.
struct VoiceParams {
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool spatial = false;
    Vec3 position{0, 0, 0};
    float minDistance = 1;
    float maxDistance = 500;
};
struct ListenerParams {
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Vec3 up{0, 1, 0};
    float gain = 1;
};

// Plays clips on a fixed number of voices.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual int voiceCount() const = 0;
    virtual void start(int voice, const std::shared_ptr<const SoundClip>& clip, const VoiceParams& p) = 0;
    virtual void update(int voice, const VoiceParams& p) = 0;
    virtual void stop(int voice) = 0;
    virtual void setPaused(int voice, bool paused) = 0;
    // A voice that does not loop has played to its end (or was never started).
    virtual bool finished(int voice) const = 0;
    virtual double offset(int voice) const = 0;  // seconds into the clip
    virtual void seek(int voice, double seconds) = 0;
    virtual void setListener(const ListenerParams& l) = 0;
    // Back ends without a device move their voices on by this much unscaled time each frame.
    virtual void advance(double seconds) { (void)seconds; }
};

// Plays silently in game time: a voice started before or during a frame begins with the next
// advance() after that frame's; paused voices stand still.
std::unique_ptr<AudioBackend> makeRecordingBackend(int voices);

// OpenAL Soft on the default sound device; null, with the reason in `error`, if it cannot open.
std::unique_ptr<AudioBackend> openDeviceBackend(int voices, std::string& error);

// OpenAL Soft rendering into memory (ALC_SOFT_loopback): stereo float frames on demand.
class LoopbackBackend : public AudioBackend {
  public:
    // Renders `frames` stereo frames (left, right interleaved) into `out`.
    virtual void render(float* out, int frames) = 0;
};
std::unique_ptr<LoopbackBackend> openLoopbackBackend(int voices, int sampleRate, std::string& error);

constexpr int kAudioVoices = 32;

// The system installSystems() adds: the recording back end in headless runs, else the sound
// device, falling back to silence (with one line on standard error) when it cannot open.
std::unique_ptr<System> makeAudioSystem(Engine& engine);

// Runs the sources and the listener on a back end; keeps the headless record.
struct AudioMix {
    float master = 1, music = 1, effects = 1;
};

class AudioSystem final : public System {
  public:
    AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend, bool recording);
    ~AudioSystem() override;

    void audioUpdate(float dt) override;
    void sceneUnloading(Scene& scene) override;

    AudioBackend& backend() { return *backend_; }

    // For the components and Audio:: functions.
    void play(AudioSource& s);
    void stop(AudioSource& s);
    void setSourcePaused(AudioSource& s, bool paused);
    void playOneShot(AudioSource& s, const SoundAsset& clip, float volumeScale);
    bool isPlaying(const AudioSource& s) const;
    float time(const AudioSource& s) const;
    void setTime(AudioSource& s, float seconds);
    void playAtPoint(const SoundAsset& clip, Vec3 position, float volume);
    void listenerOn(AudioListener& l);
    void listenerOff(AudioListener& l);
    void setMasterVolume(float v);
    float masterVolume() const { return master_; }
    // The player's mix (Audio::setMix), shared by every run of the system.
    static void setMix(AudioMix m) { mix_ = m; }
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    const std::vector<Audio::Played>& record() const { return record_; }
    void clearRecord() { record_.clear(); }
    std::vector<Audio::Playing> playing() const;

  private:
    struct Voice {
        bool used = false;
        uint32_t generation = 0;
        std::shared_ptr<const SoundClip> clip;
        Ref<AudioSource> source;  // null for a one-shot at a point
        bool owned = false;       // played by a source (which may since have gone)
        bool oneShot = false;
        float volume = 1;  // a one-shot's scale, or a point's volume
        Vec3 position{0, 0, 0};
        bool loop = false;
        bool userPaused = false;
        int priority = 128;
        uint64_t serial = 0;
    };
    int allocate(int priority);
    Voice& reset(int v);
    // A fresh voice with `clipName` (loaded on first use): `owner`'s, at its priority, or with no
    // owner a sound at a point, at the middle priority. -1 when the clip does not load or no voice
    // is free for that priority.
    int claim(const std::string& clipName, AudioSource* owner);
    void release(int v);
    void reap();
    int mainVoice(const AudioSource& s) const;
    VoiceParams paramsOf(const Voice& v) const;
    float mixOf(const Voice& v) const;
    void begin(int v, const VoiceParams& p, const std::string& sourcePath);
    void updateListener();

    Engine& engine_;
    std::unique_ptr<AudioBackend> backend_;
    bool recording_;
    std::vector<Voice> voices_;
    std::vector<Ref<AudioListener>> listeners_;
    std::vector<Audio::Played> record_;
    float master_ = 1;
    static inline AudioMix mix_;
    bool paused_ = false;
    uint64_t serial_ = 0;
};

}  // namespace morgla
