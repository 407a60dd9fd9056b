// The OpenAL Soft back ends: the sound device, and loopback rendering into memory.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <unordered_map>

#include "engine/audio_internal.h"

namespace morgla {

namespace {

// OpenAL's frame is right-handed (forward is -z); ours is left-handed (forward is +z).
void toAL(Vec3 v, ALfloat* out) {
    // Negating one axis switches handedness: (1, 2, 3) becomes (1, 2, -3), so what was ahead and
    // to the right stays there. Lengths do not change, so distances need no conversion.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Owns the device and its context, and gives each voice one OpenAL source. A voice number is an
// index into sources_, so callers must pass 0 to voiceCount() - 1. The same class serves real and
// loopback devices; render_ is null for a real one.
class OpenALBackend final : public LoopbackBackend {
  public:
    OpenALBackend(ALCdevice* device, ALCcontext* context, int voices, LPALCRENDERSAMPLESSOFT render)
        : device_(device), context_(context), render_(render) {
        // Source and buffer calls act on the current context, so this must come before
        // alGenSources.
        alcMakeContextCurrent(context_);
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        for (int i = 0; i < voices; ++i) {
            ALuint s = 0;
            // Clears any older error, so that the check below sees only this alGenSources. Running
            // out of sources just ends the loop: if 64 are asked for and 32 can be made,
            // voiceCount() is 32.
            alGetError();
            alGenSources(1, &s);
            if (alGetError() != AL_NO_ERROR) break;
            sources_.push_back(s);
        }
    }

    ~OpenALBackend() override {
        // Another context may have become current since construction, and the deletions below must
        // act on this one.
        alcMakeContextCurrent(context_);
        for (ALuint s : sources_) {
            alSourceStop(s);
            // OpenAL refuses to delete a buffer that is still attached to a source, so the sources
            // let go first.
            alSourcei(s, AL_BUFFER, 0);
        }
        if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        for (auto* m : {&buffers_, &monoBuffers_})
            for (auto& [clip, b] : *m) alDeleteBuffers(1, &b);
        // The context is released before it is destroyed, and the device can close only once its
        // context is gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    int voiceCount() const override { return static_cast<int>(sources_.size()); }

    void start(int v, const std::shared_ptr<const SoundClip>& clip, const VoiceParams& p) override {
        ALuint s = sources_[v];
        // A playing or paused source does not accept a new buffer, so it is stopped first.
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer(*clip, p.spatial && clip->channels == 2)));
        apply(s, p);
        alSourcePlay(s);
        clips_[v] = clip;
    }

    void update(int v, const VoiceParams& p) override { apply(sources_[v], p); }

    void stop(int v) override {
        alSourceStop(sources_[v]);
        alSourcei(sources_[v], AL_BUFFER, 0);
        clips_.erase(v);
    }

    // Acts only on the matching state: alSourcePlay would rewind a source that is already playing,
    // and would replay the clip of one that has ended.
    void setPaused(int v, bool paused) override {
        ALint state = 0;
        alGetSourcei(sources_[v], AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) alSourcePause(sources_[v]);
        if (!paused && state == AL_PAUSED) alSourcePlay(sources_[v]);
    }

    bool finished(int v) const override {
        ALint state = 0;
        alGetSourcei(sources_[v], AL_SOURCE_STATE, &state);
        // A paused voice is not finished; one that was never played is.
        return state == AL_STOPPED || state == AL_INITIAL;
    }

    double offset(int v) const override {
        ALfloat s = 0;
        alGetSourcef(sources_[v], AL_SEC_OFFSET, &s);
        return s;
    }

    void seek(int v, double seconds) override {
        alSourcef(sources_[v], AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
    }

    void setListener(const ListenerParams& l) override {
        ALfloat pos[3], orient[6];
        toAL(l.position, pos);
        toAL(l.forward, orient);
        // AL_ORIENTATION takes six floats: forward first, then up.
        toAL(l.up, orient + 3);
        alListenerfv(AL_POSITION, pos);
        alListenerfv(AL_ORIENTATION, orient);
        alListenerf(AL_GAIN, l.gain);
    }

    void render(float* out, int frames) override {
        // A loopback context renders interleaved stereo, so out needs room for 2 * frames floats.
        // On a real device this leaves out untouched.
        if (render_) render_(device_, out, frames);
    }

  private:
    static void apply(ALuint s, const VoiceParams& p) {
        alSourcef(s, AL_GAIN, p.gain);
        alSourcef(s, AL_PITCH, p.pitch);
        alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        ALfloat pos[3] = {0, 0, 0};
        if (p.spatial) {
            toAL(p.position, pos);
            alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
            // With rolloff 1 the gain is minDistance / distance, the distance being held between
            // the two limits: with minDistance 2, a sound 8 away plays at 2 / 8 = 0.25 of its
            // gain.
            alSourcef(s, AL_REFERENCE_DISTANCE, p.minDistance);
            alSourcef(s, AL_MAX_DISTANCE, p.maxDistance);
            alSourcef(s, AL_ROLLOFF_FACTOR, 1);
        } else {
            // Placed at the listener itself and without rolloff, the sound ignores where the
            // listener is. Both branches set these two properties because a source is reused for
            // spatial and plain clips.
            alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
            alSourcef(s, AL_ROLLOFF_FACTOR, 0);
        }
        alSourcefv(s, AL_POSITION, pos);
    }

    // One buffer per clip, uploaded at first use; positional stereo clips use a mono mix (OpenAL
    // does not place stereo sounds in space).
    ALuint buffer(const SoundClip& clip, bool mono) {
        auto& map = mono ? monoBuffers_ : buffers_;
        if (auto it = map.find(&clip); it != map.end()) return it->second;
        ALuint b = 0;
        alGenBuffers(1, &b);
        if (mono) {
            // Left and right samples alternate. The sum is computed as int, so loud pairs do not
            // overflow: 30000 and 20000 give 50000, then 25000, which fits 16 bits again.
            std::vector<int16_t> mix(clip.frames());
            for (size_t i = 0; i < mix.size(); ++i)
                mix[i] = static_cast<int16_t>((clip.samples[2 * i] + clip.samples[2 * i + 1]) / 2);
            alBufferData(b, AL_FORMAT_MONO16, mix.data(), static_cast<ALsizei>(mix.size() * 2),
                         clip.sampleRate);
        } else {
            alBufferData(b, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples.data(),
                         static_cast<ALsizei>(clip.samples.size() * 2), clip.sampleRate);
        }
        map[&clip] = b;
        return b;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    LPALCRENDERSAMPLESSOFT render_;
    std::vector<ALuint> sources_;
    std::unordered_map<const SoundClip*, ALuint> buffers_, monoBuffers_;
    std::unordered_map<int, std::shared_ptr<const SoundClip>> clips_;  // keeps clips alive while they play
};

}  // namespace

std::unique_ptr<AudioBackend> openDeviceBackend(int voices, std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "cannot open the default sound device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "cannot start OpenAL on the sound device";
        return nullptr;
    }
    // From here the backend owns the context and the device, so the return below closes both
    // through its destructor. The failures above had to do it by hand.
    auto b = std::make_unique<OpenALBackend>(device, context, voices, nullptr);
    if (b->voiceCount() == 0) {
        error = "OpenAL gives no sound sources";
        return nullptr;
    }
    return b;
}

std::unique_ptr<LoopbackBackend> openLoopbackBackend(int voices, int sampleRate, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback device (ALC_SOFT_loopback)";
        return nullptr;
    }
    // Extension functions are looked up by name at run time, and all three must be found before a
    // device is opened.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) {
        error = "OpenAL's loopback functions are missing";
        return nullptr;
    }
    ALCdevice* device = open(nullptr);
    if (!device) {
        error = "cannot open an OpenAL loopback device";
        return nullptr;
    }
    // Asked before the context is created, with the same rate, channels and sample type as the
    // attributes below.
    if (!supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(device);
        error = "the loopback device cannot render stereo floats at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    // Plain stereo panning (no HRTF), so that left and right can be measured.
    const ALCint attrs[] = {ALC_FREQUENCY,
                            sampleRate,
                            ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_HRTF_SOFT,
                            ALC_FALSE,
                            0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context) {
        alcCloseDevice(device);
        error = "cannot start OpenAL on the loopback device";
        return nullptr;
    }
    auto b = std::make_unique<OpenALBackend>(device, context, voices, render);
    if (b->voiceCount() == 0) {
        error = "OpenAL gives no sound sources";
        return nullptr;
    }
    return b;
}

}  // namespace morgla
