/*
 * Decodes WAV and Ogg Vorbis files into 16-bit clips, caches them by name, and plays them on a
 * fixed set of voices. Component and Audio:: calls go to AudioSystem, which claims a voice, works
 * out its gain, pitch and position, and starts the voice of the same index on the back end.
 * audioUpdate() then frees finished voices, passes on the listener and the sources' current
 * settings, and moves time on unless paused. A source remembers its clip's voice by index and
 * generation, so a voice since reused for another sound is not taken for its own.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <tuple>

#include "engine/audio_internal.h"
#include "engine/scenes.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace morgla {

// ---- Reading files ------------------------------------------------------------------------------

namespace {

// Little-endian whatever the host: bytes 44 AC 00 00 (hex) give 0x44 + 0xAC00 = 44100. The top
// byte is made unsigned before its shift because a value of 128 or more moved up 24 bits does not
// fit a signed int. The caller must have checked that four bytes are there.
uint32_t le32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

// Walks the chunks after the 12-byte RIFF header, remembers the format, and returns at the first
// data chunk. Other chunks are skipped, but the format must come before the data because the
// sample layout depends on it. On failure only the error is set.
std::optional<SoundClip> decodeWav(const std::vector<uint8_t>& b, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return std::nullopt;
    }
    SoundClip clip;
    int bits = 0;
    bool haveFormat = false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint8_t* id = b.data() + pos;
        uint32_t size = le32(b.data() + pos + 4);
        size_t body = pos + 8;
        // Cannot wrap, since the loop condition guarantees a whole 8-byte chunk header. Sizes are
        // compared with this remainder before any body byte is read.
        size_t left = b.size() - body;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (size < 16 || size > left) {
                error = "the format chunk is too short";
                return std::nullopt;
            }
            const uint8_t* f = b.data() + body;
            uint16_t format = le16(f);
            if (format == 0xFFFE && size >= 40) format = le16(f + 24);  // extensible: the sub-format
            clip.channels = le16(f + 2);
            clip.sampleRate = static_cast<int>(le32(f + 4));
            uint16_t blockAlign = le16(f + 12);
            bits = le16(f + 14);
            if (format != 1) {
                error = "only PCM samples are supported (format " + std::to_string(format) + ")";
                return std::nullopt;
            }
            if (clip.channels != 1 && clip.channels != 2) {
                error = "only mono or stereo is supported (" + std::to_string(clip.channels) + " channels)";
                return std::nullopt;
            }
            if (bits != 8 && bits != 16) {
                error = "only 8- or 16-bit samples are supported (" + std::to_string(bits) + "-bit)";
                return std::nullopt;
            }
            // A rate above the int range turns negative in the cast, so the lower bound rejects
            // that as well as zero.
            if (clip.sampleRate <= 0 || clip.sampleRate > 384000) {
                error = "bad sample rate " + std::to_string(clip.sampleRate);
                return std::nullopt;
            }
            // Frames are read as tightly packed samples, so a padded layout is refused. 16-bit
            // stereo must say 2 * 16 / 8 = 4.
            if (blockAlign != clip.channels * bits / 8) {
                error = "the block size does not match the channels and sample size";
                return std::nullopt;
            }
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return std::nullopt;
            }
            if (size > left) {
                error = "the file is cut short (the data chunk needs " + std::to_string(size) + " bytes, " +
                        std::to_string(left) + " are there)";
                return std::nullopt;
            }
            size_t frameBytes = static_cast<size_t>(clip.channels) * bits / 8;
            // Dividing first drops an incomplete frame at the end: 10 bytes of 16-bit stereo give
            // 10 / 4 = 2 frames, so 4 samples. Fewer bytes than one frame give zero and are
            // reported as no samples.
            size_t count = size / frameBytes * clip.channels;
            if (count == 0) {
                error = "the file holds no samples";
                return std::nullopt;
            }
            const uint8_t* d = b.data() + body;
            clip.samples.resize(count);
            if (bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so they are centred and
                // scaled: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
                for (size_t i = 0; i < count; ++i) clip.samples[i] = static_cast<int16_t>((d[i] - 128) * 256);
            } else {
                for (size_t i = 0; i < count; ++i) clip.samples[i] = static_cast<int16_t>(le16(d + 2 * i));
            }
            return clip;
        }
        // A skipped chunk that claims more than is left ends the walk, and the error below then
        // depends on whether a format was seen.
        if (size > left) break;
        // The pad byte is not part of the stored size: a chunk at 12 with size 5 has its body at
        // 20, and the next chunk starts at 26.
        pos = body + size + (size & 1);  // chunks are padded to an even size
    }
    error = haveFormat ? "the file has no data chunk" : "the file has no format chunk";
    return std::nullopt;
}

// stb_vorbis decodes the whole file into a buffer it allocates with malloc and hands over, so
// every path out of here frees it. A negative frame count means failure, while zero means a stream
// without audio.
std::optional<SoundClip> decodeOgg(const std::vector<uint8_t>& bytes, std::string& error) {
    int channels = 0, rate = 0;
    short* out = nullptr;
    int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &out);
    if (frames <= 0 || !out) {
        std::free(out);
        error = frames == 0 ? "the file holds no samples" : "not a readable Ogg Vorbis file";
        return std::nullopt;
    }
    SoundClip clip;
    clip.sampleRate = rate;
    if (channels == 1 || channels == 2) {
        clip.channels = channels;
        clip.samples.assign(out, out + static_cast<size_t>(frames) * channels);
    } else {
        // More than two channels: mix down to mono.
        clip.channels = 1;
        clip.samples.resize(frames);
        for (int i = 0; i < frames; ++i) {
            // The sum is kept in an int so that adding several 16-bit channels does not wrap. The
            // average of 16-bit values fits 16 bits again.
            int sum = 0;
            for (int c = 0; c < channels; ++c) sum += out[static_cast<size_t>(i) * channels + c];
            clip.samples[i] = static_cast<int16_t>(sum / channels);
        }
    }
    std::free(out);
    return clip;
}

// ---- The clip cache -----------------------------------------------------------------------------

namespace {

// A static inside a function is built at its first use, so the list is ready even when static
// initialisers elsewhere in the program call in.
std::vector<std::filesystem::path>& soundDirs() {
    static std::vector<std::filesystem::path> dirs;
    return dirs;
}

// assets/sounds, then the extra folders; .wav before .ogg.
std::filesystem::path soundFile(const std::string& name) {
    // A name is a bare file stem. Separators and dot names are refused so that a lookup stays
    // directly inside the sound folders, and the empty path returned means not found.
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name == "." || name == "..")
        return {};
    std::vector<std::filesystem::path> dirs{assetsDir() / "sounds"};
    dirs.insert(dirs.end(), soundDirs().begin(), soundDirs().end());
    // The folder is the outer loop, so a .ogg in an earlier folder wins over a .wav of the same
    // name in a later one.
    for (auto& d : dirs)
        for (const char* ext : {".wav", ".ogg"})
            if (std::error_code ec; std::filesystem::exists(d / (name + ext), ec)) return d / (name + ext);
    return {};
}

std::map<std::string, std::shared_ptr<const SoundClip>>& soundCache() {
    static std::map<std::string, std::shared_ptr<const SoundClip>> cache;  // null: failed, reported
    return cache;
}

// The initialiser runs for its side effect at program start: it registers the check by which a
// sound name counts as existing. The check only looks for a file, so it neither decodes the sound
// nor sees clips added with putSound().
const bool kSoundKind = [] {
    registerAssetKind("sound", [](const std::string& n) { return !soundFile(n).empty(); });
    return true;
}();

}  // namespace

// Add folders before the first load of their sounds: a name that was already looked up and not
// found stays cached as null, and loadSound() does not search again.
void addSoundDir(const std::filesystem::path& dir) {
    auto& d = soundDirs();
    if (std::find(d.begin(), d.end(), dir) == d.end()) d.push_back(dir);
}

// Both outcomes are stored, null included, so a bad file is read and reported once and later calls
// return from the map.
std::shared_ptr<const SoundClip> loadSound(const std::string& name) {
    auto& cache = soundCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<const SoundClip> result;
    std::string error;
    std::filesystem::path file = soundFile(name);
    if (file.empty()) {
        error = "no file " + (assetsDir() / "sounds" / name).string() + ".wav or .ogg";
    } else {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::optional<SoundClip> clip;
        if (!in.good() && !in.eof())
            error = "cannot read the file";
        else
            clip = file.extension() == ".ogg" ? decodeOgg(bytes, error) : decodeWav(bytes, error);
        if (clip) {
            clip->name = name;
            result = std::make_shared<const SoundClip>(std::move(*clip));
        } else {
            error = file.string() + ": " + error;
        }
    }
    if (!result) std::cerr << "morgla: sound \"" << name << "\": " << error << "\n";
    cache[name] = result;
    return result;
}

// Replaces whatever the cache held under the name, even a remembered failure. Voices already
// playing the old clip keep it alive through their own shared pointer.
void putSound(const std::string& name, SoundClip clip) {
    clip.name = name;
    soundCache()[name] = std::make_shared<const SoundClip>(std::move(clip));
}

// ---- The recording back end ---------------------------------------------------------------------

namespace {

class RecordingBackend final : public AudioBackend {
  public:
    explicit RecordingBackend(int voices) : voices_(voices) {}
    int voiceCount() const override { return static_cast<int>(voices_.size()); }
    void start(int v, const std::shared_ptr<const SoundClip>& clip, const VoiceParams& p) override {
        // Replaces the whole voice, so the position goes back to zero and any pause is cleared. A
        // voice that should start paused must therefore be paused after start().
        voices_[v] = Voice{clip, 0, p.pitch, p.loop, false, true};
    }
    // Only pitch and loop affect timing, so the rest is ignored. If loop is switched off midway,
    // the position stays and the clip runs to its end once.
    void update(int v, const VoiceParams& p) override {
        voices_[v].pitch = p.pitch;
        voices_[v].loop = p.loop;
    }
    void stop(int v) override { voices_[v].clip.reset(); }
    void setPaused(int v, bool paused) override { voices_[v].paused = paused; }
    bool finished(int v) const override {
        const Voice& x = voices_[v];
        return !x.clip || (!x.loop && x.position >= static_cast<double>(x.clip->frames()));
    }
    double offset(int v) const override {
        const Voice& x = voices_[v];
        if (!x.clip || finished(v)) return 0;
        return x.position / x.clip->sampleRate;
    }
    void seek(int v, double seconds) override {
        Voice& x = voices_[v];
        if (!x.clip) return;
        // Seeking to or past the end puts the position at the frame count, which finishes a voice
        // that does not loop. A looping voice wraps to the start on a later advance.
        x.position = std::clamp(seconds * x.clip->sampleRate, 0.0, static_cast<double>(x.clip->frames()));
    }
    void setListener(const ListenerParams&) override {}
    void advance(double seconds) override {
        for (Voice& x : voices_) {
            if (!x.clip) continue;
            // The first advance after a start only clears the flag, even if the voice is paused. A
            // clip of 1000 frames at 1000 per second, advanced by 0.25 s each time, finishes on
            // the fifth advance: one that clears the flag and four of 250 frames.
            if (x.fresh) {
                x.fresh = false;
                continue;
            }
            if (x.paused) continue;
            double frames = static_cast<double>(x.clip->frames());
            x.position += seconds * x.clip->sampleRate * std::max(x.pitch, 0.01f);
            // The remainder is kept so that looping does not drift: at 1100 of 1000 frames,
            // playback goes on from 100. It also copes with a step longer than the whole clip.
            if (x.loop && x.position >= frames) x.position = std::fmod(x.position, frames);
            if (!x.loop) x.position = std::min(x.position, frames);
        }
    }

  private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        double position = 0;  // in sample frames
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        bool fresh = false;  // started since the last advance
    };
    std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeRecordingBackend(int voices) {
    return std::make_unique<RecordingBackend>(voices);
}

// ---- The system ---------------------------------------------------------------------------------

AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend, bool recording)
    : engine_(engine), backend_(std::move(backend)), recording_(recording) {
    // Sized once and indexed like the back end's voices, so one index means the same voice on both
    // sides.
    voices_.resize(backend_->voiceCount());
}

AudioSystem::~AudioSystem() {
    for (size_t v = 0; v < voices_.size(); ++v)
        if (voices_[v].used) backend_->stop(static_cast<int>(v));
}

// Null when no engine exists or it has no audio system. The component methods and Audio::
// functions test for this and then do nothing or return a neutral value.
static AudioSystem* audioSystem() {
    return Engine::exists() ? Engine::current().system<AudioSystem>() : nullptr;
}

// Leaves the generation and the source's stored index alone: mainVoice() rejects the voice while
// it is unused, and begin() raises the generation before it can be used again.
void AudioSystem::release(int v) {
    backend_->stop(v);
    Voice& x = voices_[v];
    x.used = false;
    x.clip.reset();
    x.source.reset();
}

// A voice ends at a natural finish or when its source is destroyed. The owned flag tells a
// vanished source from a sound at a point, which never had one.
void AudioSystem::reap() {
    for (size_t v = 0; v < voices_.size(); ++v) {
        Voice& x = voices_[v];
        if (!x.used) continue;
        bool orphan = x.owned && !x.source;  // its source is gone
        if (backend_->finished(static_cast<int>(v)) || orphan) release(static_cast<int>(v));
    }
}

// Finished voices are collected first so that a sound that has already ended is reused before a
// live one is cut off.
int AudioSystem::allocate(int priority) {
    reap();
    for (size_t v = 0; v < voices_.size(); ++v)
        if (!voices_[v].used) return static_cast<int>(v);
    // All busy: the least important, then one-shots before clips, then the oldest.
    int victim = -1;
    for (size_t v = 0; v < voices_.size(); ++v) {
        if (victim < 0) {
            victim = static_cast<int>(v);
            continue;
        }
        const Voice& a = voices_[v];
        const Voice& b = voices_[victim];
        // Age counts only on a full tie. With clips at priorities 128 and 200 and a one-shot at
        // 200, the one-shot goes, however recently it started.
        if (std::tie(a.priority, a.oneShot) != std::tie(b.priority, b.oneShot)) {
            if (a.priority > b.priority || (a.priority == b.priority && a.oneShot))
                victim = static_cast<int>(v);
        } else if (a.serial < b.serial) {
            victim = static_cast<int>(v);
        }
    }
    // Larger numbers matter less and equal ones may be replaced: a new sound at 128 can take a
    // voice at 128 or 200 but not one at 64.
    if (victim < 0 || voices_[victim].priority < priority) return -1;
    release(victim);
    return victim;
}

// Clears everything left by the previous sound except the generation. If that restarted from zero,
// an old source's stored number could match again and control someone else's sound.
AudioSystem::Voice& AudioSystem::reset(int v) {
    uint32_t generation = voices_[v].generation;
    voices_[v] = Voice{};
    voices_[v].generation = generation;
    return voices_[v];
}

// The clip is loaded before a voice is allocated, so a missing file costs no playing sound its
// voice. The voice returned is not yet marked used; the caller fills in its remaining fields and
// calls begin() before anything else can allocate.
int AudioSystem::claim(const std::string& clipName, AudioSource* owner) {
    auto clip = loadSound(clipName);
    if (!clip) return -1;
    const int priority = owner ? owner->priority : Voice{}.priority;
    int v = allocate(priority);
    if (v < 0) return -1;
    Voice& x = reset(v);
    x.clip = clip;
    x.priority = priority;
    if (owner) {
        x.source.reset(owner);
        x.owned = true;
    }
    return v;
}

// Turns a source's remembered index into a live voice, or -1 if that voice is free, has been
// started again since, or carries a one-shot. The methods that pause, seek or query a source's
// clip go through it.
int AudioSystem::mainVoice(const AudioSource& s) const {
    if (s.voice_ < 0 || s.voice_ >= static_cast<int>(voices_.size())) return -1;
    const Voice& x = voices_[s.voice_];
    if (!x.used || x.generation != s.generation_ || x.oneShot) return -1;
    return s.voice_;
}

// Reads the source afresh on each call, which is how changes to its fields reach a sound that is
// playing. With volume 0.5, one-shot scale 0.5, master mix 0.8 and effects 0.5, the gain is 0.5 *
// 0.5 * 0.4 = 0.1.
VoiceParams AudioSystem::paramsOf(const Voice& v) const {
    VoiceParams p;
    if (AudioSource* s = v.source.get()) {
        p.gain = s->mute ? 0.0f : std::max(0.0f, s->volume) * v.volume;
        p.pitch = std::max(0.01f, s->pitch);
        p.loop = !v.oneShot && s->loop;
        p.spatial = s->spatial;
        p.position = s->transform().position();
        p.minDistance = std::max(0.0f, s->minDistance);
        // Keeps the far distance from falling below the near one, whatever the fields hold.
        p.maxDistance = std::max(p.minDistance, s->maxDistance);
    } else {
        p.gain = std::max(0.0f, v.volume);
        p.spatial = true;
        p.position = v.position;
    }
    p.gain *= mixOf(v);
    return p;
}

float AudioSystem::mixOf(const Voice& v) const {
    const bool music = v.source && v.source->music;
    // Kept above zero because playing() divides the gain by this to get back the volume before the
    // mix. At a mix of zero that still yields the true volume.
    return std::max(mix_.master * (music ? mix_.music : mix_.effects), 1e-6f);
}

// Common last step of every start. The voice's clip, owner, one-shot flag and volume must be set
// already, since the parameters and the record are taken from them.
void AudioSystem::begin(int v, const VoiceParams& p, const std::string& sourcePath) {
    Voice& x = voices_[v];
    x.used = true;
    ++x.generation;
    x.serial = ++serial_;
    x.userPaused = false;
    backend_->start(v, x.clip, p);
    // Must follow start(), which may reset the pause state. Sounds begun during a global pause
    // thus wait at their beginning.
    if (paused_) backend_->setPaused(v, true);
    if (recording_) {
        Audio::Played r;
        r.clip = x.clip->name;
        r.source = sourcePath;
        r.position = p.position;
        // Records the volume as set, without mute or mix, so the player's settings do not change
        // what the record shows.
        r.volume = x.source ? x.source->volume * x.volume : x.volume;
        r.pitch = p.pitch;
        r.frame = engine_.frameCount();
        r.time = engine_.unscaledTime();
        r.oneShot = x.oneShot;
        r.loop = p.loop;
        r.spatial = p.spatial;
        record_.push_back(std::move(r));
    }
}

void AudioSystem::play(AudioSource& s) {
    if (!s.isActiveAndEnabled() || s.clip.empty()) return;
    // The old voice goes first, so a restart does not hold two voices and always finds one free.
    // If the new clip then fails to load, the old sound has still stopped.
    if (int v = mainVoice(s); v >= 0) release(v);
    int v = claim(s.clip.name, &s);
    if (v < 0) return;
    Voice& x = voices_[v];
    begin(v, paramsOf(x), s.gameObject().path());
    s.voice_ = v;
    // Read after begin(), which raises the generation. One-shots store neither number, so they
    // cannot be paused or queried through the source.
    s.generation_ = x.generation;
}

void AudioSystem::playOneShot(AudioSource& s, const SoundAsset& clipName, float volumeScale) {
    if (!s.isActiveAndEnabled() || clipName.empty()) return;
    int v = claim(clipName.name, &s);
    if (v < 0) return;
    Voice& x = voices_[v];
    // Set before paramsOf(), which uses the flag to ignore the source's loop setting and the
    // volume as a scale on the source's own.
    x.oneShot = true;
    x.volume = volumeScale;
    begin(v, paramsOf(x), s.gameObject().path());
}

void AudioSystem::playAtPoint(const SoundAsset& clipName, Vec3 position, float volume) {
    if (clipName.empty()) return;
    int v = claim(clipName.name, nullptr);
    if (v < 0) return;
    Voice& x = voices_[v];
    x.oneShot = true;
    x.volume = volume;
    x.position = position;
    begin(v, paramsOf(x), "");
}

void AudioSystem::stop(AudioSource& s) {
    for (size_t v = 0; v < voices_.size(); ++v)
        if (voices_[v].used && voices_[v].source.get() == &s) release(static_cast<int>(v));
    s.voice_ = -1;
}

void AudioSystem::setSourcePaused(AudioSource& s, bool on) {
    int v = mainVoice(s);
    if (v < 0) return;
    voices_[v].userPaused = on;
    // The source's pause and the global one are kept apart, and a voice runs only when both are
    // off. Unpausing a source during a global pause takes effect when that is lifted.
    backend_->setPaused(v, on || paused_);
}

// Looks only at the source's own pause: a clip held by the global pause still counts as playing.
bool AudioSystem::isPlaying(const AudioSource& s) const {
    int v = mainVoice(s);
    return v >= 0 && !voices_[v].userPaused && !backend_->finished(v);
}

float AudioSystem::time(const AudioSource& s) const {
    int v = mainVoice(s);
    return v >= 0 ? static_cast<float>(backend_->offset(v)) : 0.0f;
}

void AudioSystem::setTime(AudioSource& s, float seconds) {
    if (int v = mainVoice(s); v >= 0) backend_->seek(v, std::max(0.0f, seconds));
}

void AudioSystem::listenerOn(AudioListener& l) {
    // Removing first avoids duplicates and moves a reactivated listener to the end, where
    // updateListener() looks first.
    listenerOff(l);
    listeners_.emplace_back(&l);
}

void AudioSystem::listenerOff(AudioListener& l) {
    std::erase_if(listeners_, [&l](const Ref<AudioListener>& r) { return !r || r.get() == &l; });
}

void AudioSystem::setMasterVolume(float v) {
    master_ = std::clamp(v, 0.0f, 1.0f);
    updateListener();
}

void AudioSystem::setPaused(bool on) {
    if (on == paused_) return;
    paused_ = on;
    for (size_t v = 0; v < voices_.size(); ++v)
        if (voices_[v].used) backend_->setPaused(static_cast<int>(v), on || voices_[v].userPaused);
}

// Searches from the newest listener back to the first active one. With none, the default position
// and directions are used, and the master gain is still sent.
void AudioSystem::updateListener() {
    ListenerParams l;
    l.gain = master_;
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
        AudioListener* a = it->get();
        if (!a || !a->isActiveAndEnabled()) continue;
        l.position = a->transform().position();
        l.forward = a->transform().forward();
        l.up = a->transform().up();
        break;
    }
    backend_->setListener(l);
}

void AudioSystem::audioUpdate(float) {
    // Ended voices and those of destroyed sources go before any parameters are read. Time moves
    // last, so the back end advances with this frame's pitch and loop settings.
    reap();
    updateListener();
    for (size_t v = 0; v < voices_.size(); ++v) {
        Voice& x = voices_[v];
        if (!x.used) continue;
        if (x.owned && (!x.source || !x.source->isActiveAndEnabled())) {
            release(static_cast<int>(v));
            continue;
        }
        if (x.source) backend_->update(static_cast<int>(v), paramsOf(x));
    }
    // Skipping the advance freezes a back end without a device, and leaves newly started voices
    // marked fresh until the pause ends.
    if (!paused_) backend_->advance(engine_.unscaledDeltaTime());
}

void AudioSystem::sceneUnloading(Scene&) {
    // Sounds at a point belong to the scene that played them.
    for (size_t v = 0; v < voices_.size(); ++v)
        if (voices_[v].used && voices_[v].oneShot && !voices_[v].source) release(static_cast<int>(v));
}

std::vector<Audio::Playing> AudioSystem::playing() const {
    std::vector<Audio::Playing> out;
    for (size_t v = 0; v < voices_.size(); ++v) {
        const Voice& x = voices_[v];
        // A voice can finish during an advance and stay marked used until the next reap(), so it
        // is filtered here; this const method cannot release it.
        if (!x.used || backend_->finished(static_cast<int>(v))) continue;
        if (x.owned && !x.source) continue;
        Audio::Playing p;
        p.clip = x.clip->name;
        if (AudioSource* s = x.source.get()) p.source = s->gameObject().path();
        p.oneShot = x.oneShot;
        p.loop = !x.oneShot && x.source && x.source->loop;
        p.paused = paused_ || x.userPaused;
        p.time = static_cast<float>(backend_->offset(static_cast<int>(v)));
        VoiceParams heard = paramsOf(x);
        p.spatial = heard.spatial;
        p.position = heard.position;
        p.volume = heard.gain / mixOf(x);
        p.mixed = heard.gain;
        p.minDistance = heard.minDistance;
        p.maxDistance = heard.maxDistance;
        out.push_back(std::move(p));
    }
    return out;
}

std::unique_ptr<System> makeAudioSystem(Engine& e) {
    if (e.headless()) return std::make_unique<AudioSystem>(e, makeRecordingBackend(kAudioVoices), true);
    std::string error;
    if (auto device = openDeviceBackend(kAudioVoices, error))
        return std::make_unique<AudioSystem>(e, std::move(device), false);
    std::cerr << "morgla: no sound (" << error << "); the game runs silently\n";
    return std::make_unique<AudioSystem>(e, makeRecordingBackend(kAudioVoices), false);
}
MORGLA_REGISTER_SYSTEM(makeAudioSystem)

// ---- Components ---------------------------------------------------------------------------------

void AudioSource::declare(ClassDecl<AudioSource>& d) {
    declareFields(d);
    d.method("Play", &AudioSource::play);
    d.method("Stop", &AudioSource::stop);
}
MORGLA_REGISTER(AudioSource)

void AudioSource::play() {
    if (auto* a = audioSystem()) a->play(*this);
}
void AudioSource::stop() {
    if (auto* a = audioSystem()) a->stop(*this);
}
void AudioSource::pause() {
    if (auto* a = audioSystem()) a->setSourcePaused(*this, true);
}
void AudioSource::unPause() {
    if (auto* a = audioSystem()) a->setSourcePaused(*this, false);
}
void AudioSource::playOneShot(const SoundAsset& c, float volumeScale) {
    if (auto* a = audioSystem()) a->playOneShot(*this, c, volumeScale);
}
bool AudioSource::isPlaying() const {
    auto* a = audioSystem();
    return a && a->isPlaying(*this);
}
float AudioSource::time() const {
    auto* a = audioSystem();
    return a ? a->time(*this) : 0.0f;
}
void AudioSource::setTime(float seconds) {
    if (auto* a = audioSystem()) a->setTime(*this, seconds);
}
void AudioSource::onActivated() {
    if (playOnAwake) play();
}
void AudioSource::onDeactivated() {
    stop();
}

MORGLA_REGISTER(AudioListener)

void AudioListener::onActivated() {
    if (auto* a = audioSystem()) a->listenerOn(*this);
}
void AudioListener::onDeactivated() {
    if (auto* a = audioSystem()) a->listenerOff(*this);
}

// ---- Audio:: ------------------------------------------------------------------------------------

namespace Audio {

void playClipAtPoint(const SoundAsset& clip, Vec3 position, float volume) {
    if (auto* a = audioSystem()) a->playAtPoint(clip, position, volume);
}
// Works without a running system because the mix is static. Values are clamped here, since
// AudioSystem::setMix() stores what it is given.
void setMix(float master, float music, float effects) {
    AudioSystem::setMix(
        {std::clamp(master, 0.0f, 1.0f), std::clamp(music, 0.0f, 1.0f), std::clamp(effects, 0.0f, 1.0f)});
}
void setMasterVolume(float volume) {
    if (auto* a = audioSystem()) a->setMasterVolume(volume);
}
float masterVolume() {
    auto* a = audioSystem();
    return a ? a->masterVolume() : 1.0f;
}
void setPaused(bool on) {
    if (auto* a = audioSystem()) a->setPaused(on);
}
bool paused() {
    auto* a = audioSystem();
    return a && a->paused();
}
// The first call for a name reads and decodes the whole file, and reports it if that fails; later
// calls use the cache.
float length(const SoundAsset& clip) {
    if (clip.empty()) return 0;
    auto c = loadSound(clip.name);
    return c ? static_cast<float>(c->length()) : 0.0f;
}
const std::vector<Played>& record() {
    // Gives callers a valid empty list to refer to when there is no system. Otherwise they get the
    // system's own vector, which grows as sounds start and is emptied by clearRecord().
    static const std::vector<Played> none;
    auto* a = audioSystem();
    return a ? a->record() : none;
}
void clearRecord() {
    if (auto* a = audioSystem()) a->clearRecord();
}
std::vector<Playing> playing() {
    auto* a = audioSystem();
    return a ? a->playing() : std::vector<Playing>{};
}

}  // namespace Audio

}  // namespace morgla
