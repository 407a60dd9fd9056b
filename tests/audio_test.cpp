// Sound: file readers, the headless record, sources and their lifetime, pause, the voice pool,
// OpenAL's positional sound rendered on its loopback device, and running without a device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>

#include "engine/audio_internal.h"
#include "engine/time.h"
#include "test_support.h"

using namespace morgla;

namespace {

const std::string kSounds = MORGLA_TEST_DIR "/fixtures/sounds";

// Plays its source's clip in the update of a given frame.
struct PlayInFrame : Behaviour {
    long frame = 1;
    void update() override {
        // Starts the sound from inside a frame's update; the source must sit on the same object.
        if (Time::frameCount() == frame) getComponent<AudioSource>()->play();
    }
    static void declare(ClassDecl<PlayInFrame>&) {}
};
MORGLA_REGISTER(PlayInFrame)

struct World {
    Engine engine;
    World() {
        addSoundDir(kSounds);
        engine.installSystems();
    }
    // The clip is set after the component is added, so on an active object nothing starts by
    // itself. Under an inactive parent the source is ready by the time the parent is activated and
    // plays then, unless playOnAwake is off. The scene owns the source; the reference lasts until
    // the object is destroyed.
    AudioSource& source(const std::string& name, const std::string& clip, GameObject* parent = nullptr) {
        GameObject& o = engine.scene().create(name, parent);
        auto& s = o.addComponent<AudioSource>();
        s.clip = {clip};
        return s;
    }
    void frame() { engine.frame(1.0 / 60); }
};

std::vector<uint8_t> readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an error, so a missing fixture shows
    // up as a decoding failure.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A WAV file of chunks, for the reader's error paths.
struct WavBuilder {
    // The fields are independent: blockAlign does not follow bits or channels, so a case with 24
    // bits or three channels sets 3 or 6 bytes as well, to fail for the reason it names.
    uint16_t format = 1, channels = 1, bits = 16, blockAlign = 2;
    uint32_t rate = 22050;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> chunks;
    static void put16(std::vector<uint8_t>& b, uint16_t v) {
        // Low byte first, as WAV files store numbers: 0x1234 becomes 0x34, 0x12.
        b.push_back(v & 0xff);
        b.push_back(v >> 8);
    }
    static void put32(std::vector<uint8_t>& b, uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
    }
    std::vector<uint8_t> fmt() const {
        std::vector<uint8_t> f;
        // The byte rate is rate * blockAlign, 44100 for the defaults; the fields add up to the 16
        // bytes of a plain format chunk.
        put16(f, format), put16(f, channels), put32(f, rate), put32(f, rate * blockAlign),
            put16(f, blockAlign);
        put16(f, bits);
        return f;
    }
    std::vector<uint8_t> bytes(uint32_t claimedDataSize = 0) const {
        // The RIFF size stays 0, so these files need a reader that goes by the chunks and not by
        // that total.
        std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
        for (auto& [id, body] : chunks) {
            b.insert(b.end(), id.begin(), id.end());
            // A claimed size overrides the data chunk's real one; 0 means the real one. Claiming
            // 600 for 6 bytes makes a file that is cut short.
            put32(b, id == "data" && claimedDataSize ? claimedDataSize : static_cast<uint32_t>(body.size()));
            b.insert(b.end(), body.begin(), body.end());
            // Chunks start on even offsets. The pad byte is not counted in the chunk's size, so a
            // 3-byte LIST body takes 4 bytes in the file.
            if (body.size() & 1) b.push_back(0);
        }
        return b;
    }
};

}  // namespace

TEST(SoundFiles, ReadsWavAndOggFiles) {
    struct Case {
        const char* file;
        int rate, channels;
        size_t frames;
        std::function<void(const SoundClip&)> samples;
    };
    std::vector<Case> cases = {
        {"ramp16.wav", 22050, 1, 5000,
         [](const SoundClip& c) {
             // 54 is the last sample before the ramp first wraps: 54 * 37 = 1998 gives 998, while
             // 4999 gives 963 - 1000 = -37.
             for (size_t i : {0u, 1u, 54u, 4999u})
                 EXPECT_EQ(c.samples[i], static_cast<int>(i * 37 % 2000) - 1000);
         }},
        {"ramp8.wav", 11025, 1, 1000,
         [](const SoundClip& c) {
             // 8-bit WAV samples are unsigned with silence at 128, so the reader shifts and scales
             // them: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
             for (size_t i : {0u, 128u, 255u, 999u})
                 EXPECT_EQ(c.samples[i], (static_cast<int>(i % 256) - 128) * 256);
         }},
        {"stereo16.wav", 44100, 2, 2205,
         [](const SoundClip& c) {
             for (size_t i : {0u, 7u, 2204u}) {
                 // Left and right alternate. The right channel is the negative of the left, so
                 // swapped or merged channels would show.
                 EXPECT_EQ(c.samples[2 * i], static_cast<int>(i));
                 EXPECT_EQ(c.samples[2 * i + 1], -static_cast<int>(i));
             }
         }},
        {"tone.ogg", 22050, 1, 5512,
         [](const SoundClip& c) {
             // A 440 Hz sine for 0.25 s crosses zero about 220 times.
             int crossings = 0;
             // Ogg Vorbis is lossy, so the test counts sign changes, two for each of 110 periods,
             // instead of comparing samples.
             for (size_t i = 1; i < c.samples.size(); ++i)
                 crossings += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
             EXPECT_NEAR(crossings, 220, 3);
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        std::string path = kSounds + "/" + c.file;
        auto clip = std::strstr(c.file, ".ogg") ? decodeOgg(readBytes(path), error)
                                                : decodeWav(readBytes(path), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->sampleRate, c.rate);
        EXPECT_EQ(clip->channels, c.channels);
        // A frame is one sample for every channel: the stereo file has 2205 frames and 4410
        // samples.
        EXPECT_EQ(clip->frames(), c.frames);
        c.samples(*clip);
    }
}

TEST(SoundFiles, WavReaderWalksChunksAndRejectsWhatItCannotPlay) {
    const std::vector<uint8_t> pcm = {1, 0, 2, 0, 3, 0};
    auto wav = [&](auto edit) {
        WavBuilder w;
        // The edit comes first, so that the default chunks are built from the changed header
        // fields; an edit that fills chunks itself keeps them.
        edit(w);
        if (w.chunks.empty()) w.chunks = {{"fmt ", w.fmt()}, {"data", pcm}};
        return w;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string error;  // empty: reads 3 samples 1, 2, 3
    };
    WavBuilder plain = wav([](WavBuilder&) {});
    WavBuilder extensible = wav([&](WavBuilder& w) {
        w.format = 0xFFFE;
        auto f = w.fmt();
        // The extension counts 22 bytes: 2 for the valid bits, 4 for the channel mask and 16 for
        // the sub-format. With the 16 bytes before it and the 2 of this size, the chunk comes to
        // 40.
        WavBuilder::put16(f, 22);
        WavBuilder::put16(f, 16), WavBuilder::put32(f, 4);
        WavBuilder::put16(f, 1);  // the PCM sub-format
        f.resize(40, 0);
        w.chunks = {{"fmt ", f}, {"data", pcm}};
    });
    WavBuilder odd = wav([&](WavBuilder& w) {
        // The reader has to skip three bytes and their pad byte to find the data chunk; missing
        // the pad would leave it one byte off.
        w.chunks = {{"fmt ", w.fmt()}, {"LIST", {'a', 'b', 'c'}}, {"data", pcm}};
    });
    std::vector<Case> cases = {
        {"plain", plain.bytes(), ""},
        {"extensible format", extensible.bytes(), ""},
        {"an odd-sized chunk before the data", odd.bytes(), ""},
        {"not a WAV", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "not a WAV file"},
        {"float samples", wav([](WavBuilder& w) { w.format = 3; }).bytes(), "only PCM samples"},
        {"24-bit", wav([](WavBuilder& w) { w.bits = 24, w.blockAlign = 3; }).bytes(), "only 8- or 16-bit"},
        {"three channels", wav([](WavBuilder& w) { w.channels = 3, w.blockAlign = 6; }).bytes(),
         "only mono or stereo"},
        {"wrong block size", wav([](WavBuilder& w) { w.blockAlign = 4; }).bytes(), "block size"},
        {"data first", wav([&](WavBuilder& w) {
                           w.chunks = {{"data", pcm}, {"fmt ", w.fmt()}};
                       }).bytes(),
         "before the format chunk"},
        {"no data", wav([&](WavBuilder& w) {
                        w.chunks = {{"fmt ", w.fmt()}};
                    }).bytes(),
         "no data chunk"},
        {"no samples", wav([&](WavBuilder& w) {
                           w.chunks = {{"fmt ", w.fmt()}, {"data", {}}};
                       }).bytes(),
         "holds no samples"},
        {"cut short", plain.bytes(600), "cut short"},
        {"the fixture cut after a chunk name", readBytes(kSounds + "/cut.wav"), "no format chunk"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = decodeWav(c.bytes, error);
        if (c.error.empty()) {
            ASSERT_TRUE(clip) << error;
            EXPECT_EQ(clip->samples, (std::vector<int16_t>{1, 2, 3}));
        } else {
            EXPECT_FALSE(clip);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    std::string error;
    EXPECT_FALSE(decodeOgg({'R', 'I', 'F', 'F', 1, 2, 3}, error));
    EXPECT_NE(error.find("not a readable Ogg Vorbis file"), std::string::npos);
}

TEST(SoundFiles, EveryShippedSoundLoads) {
    int count = 0;
    for (auto& entry : std::filesystem::directory_iterator(assetsDir() / "sounds")) {
        auto ext = entry.path().extension();
        if (ext != ".wav" && ext != ".ogg") continue;
        SCOPED_TRACE(entry.path().filename().string());
        // Sounds go by their file name without the extension, so the loader has to find the right
        // type itself.
        auto clip = loadSound(entry.path().stem().string());
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->length(), 0.05);
        ++count;
    }
    // Without this an empty folder would pass.
    EXPECT_GT(count, 0);
}

TEST(SoundFiles, AnUnreadableClipPlaysNothingAndIsReportedOnce) {
    World w;
    auto& s = w.source("Radio", "cut");
    testing::internal::CaptureStderr();
    s.play();
    s.play();
    s.playOneShot({"missing-sound"});
    s.playOneShot({"missing-sound"});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(Audio::record().empty());
    // One line for each of the two bad names, although both are played twice.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("sound \"cut\": " + kSounds + "/cut.wav: "), std::string::npos) << err;
    EXPECT_NE(err.find("sound \"missing-sound\": no file"), std::string::npos) << err;
    EXPECT_FLOAT_EQ(Audio::length({"missing-sound"}), 0);
    EXPECT_NEAR(Audio::length({"ramp16"}), 5000.0 / 22050, 1e-6);
}

TEST(AudioRecord, AClipPlaysForExactlyItsLengthInFrames) {
    struct Case {
        const char* clip;
        float pitch;
        int frames;  // frames whose end finds it playing, from the frame it started in
    };
    // A clip counts as playing in the frame it starts in, and its length is rounded up to whole
    // frames: 13.6 gives 14. An exact 3 stays 3, so the end must not spill into a fourth frame.
    std::vector<Case> cases = {
        {"ramp16", 1, 14},   // 5000 / 22050 s = 13.6 frames
        {"ramp16", 2, 7},    // 6.8
        {"ramp8", 1, 6},     // 1000 / 11025 s = 5.4
        {"stereo16", 1, 3},  // 2205 / 44100 s = 3 exactly
        {"tone", 1, 15},     // 5512 / 22050 s = 14.998
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " at pitch " + std::to_string(c.pitch));
        World w;
        auto& s = w.source("Radio", c.clip);
        s.pitch = c.pitch;
        s.gameObject().addComponent<PlayInFrame>().frame = 3;
        int playing = 0;
        long first = 0;
        for (int i = 0; i < 40; ++i) {
            w.frame();
            if (s.isPlaying()) {
                ++playing;
                if (!first) first = Time::frameCount();
            }
        }
        EXPECT_EQ(first, 3);
        EXPECT_EQ(playing, c.frames);
        ASSERT_EQ(Audio::record().size(), 1u);
        EXPECT_EQ(Audio::record()[0].frame, 3);
    }
}

TEST(AudioRecord, RecordsWhatPlayedWhere) {
    World w;
    GameObject& house = w.engine.scene().create("House");
    GameObject& kitchen = w.engine.scene().create("Kitchen", &house);
    auto& radio = w.source("Radio", "", &kitchen);
    radio.transform().setPosition({1, 2, 3});
    radio.clip = {"ramp16"};
    radio.loop = true;
    radio.volume = 0.5f;
    radio.spatial = true;
    radio.play();
    auto& feet = w.source("Player", "");
    feet.playOneShot({"ramp8"}, 0.8f);
    // A sound at a point has no source object, so its record has an empty source, and it is
    // spatial without being told so.
    Audio::playClipAtPoint({"stereo16"}, {4, 5, 6}, 0.7f);

    const auto& r = Audio::record();
    ASSERT_EQ(r.size(), 3u);
    struct Expect {
        const char* clip;
        const char* source;
        Vec3 position;
        float volume;
        bool oneShot, loop, spatial;
    };
    std::vector<Expect> expect = {{"ramp16", "House/Kitchen/Radio", {1, 2, 3}, 0.5f, false, true, true},
                                  {"ramp8", "Player", {0, 0, 0}, 0.8f, true, false, false},
                                  {"stereo16", "", {4, 5, 6}, 0.7f, true, false, true}};
    for (size_t i = 0; i < expect.size(); ++i) {
        SCOPED_TRACE(expect[i].clip);
        EXPECT_EQ(r[i].clip, expect[i].clip);
        EXPECT_EQ(r[i].source, expect[i].source);
        EXPECT_EQ(r[i].position, expect[i].position);
        EXPECT_FLOAT_EQ(r[i].volume, expect[i].volume);
        EXPECT_EQ(r[i].oneShot, expect[i].oneShot);
        EXPECT_EQ(r[i].loop, expect[i].loop);
        EXPECT_EQ(r[i].spatial, expect[i].spatial);
        // No frame has run yet, so the sounds are recorded under frame 0.
        EXPECT_EQ(r[i].frame, 0);
    }
    EXPECT_EQ(Audio::playing().size(), 3u);
    for (int i = 0; i < 8; ++i) w.frame();
    // The point one-shot (3 frames) and the footstep (6 frames) are over; the loop goes on.
    auto now = Audio::playing();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].source, "House/Kitchen/Radio");
    EXPECT_TRUE(now[0].loop);
    // The first frame plays from 0 without adding time, so eight frames stand at 7 / 60.
    EXPECT_NEAR(now[0].time, 7.0 / 60, 1e-4);
    for (int i = 0; i < 100; ++i) w.frame();
    EXPECT_TRUE(radio.isPlaying());
    float t = radio.time();
    EXPECT_GE(t, 0);
    EXPECT_LT(t, 5000.0f / 22050);
    // After 108 frames the loop has run 107 / 60 = 1.783 s, which is seven rounds of 0.2268 s and
    // 0.196 s more.
    EXPECT_NEAR(t, std::fmod(107.0 / 60, 5000.0 / 22050), 1e-3);
    Audio::clearRecord();
    EXPECT_TRUE(Audio::record().empty());
}

TEST(AudioRecord, SourcesStopWithTheirObjectAndPlayOnAwake) {
    World w;
    GameObject& room = w.engine.scene().create("Room");
    // Inactive before the source is added, so that the first activation is what starts it.
    room.setActive(false);
    auto& hum = w.source("Hum", "ramp16", &room);
    hum.loop = true;
    hum.play();  // not active: nothing
    EXPECT_TRUE(Audio::record().empty());

    room.setActive(true);  // plays on awake
    EXPECT_TRUE(hum.isPlaying());
    hum.playOneShot({"ramp16"});
    w.frame();
    EXPECT_EQ(Audio::playing().size(), 2u);

    room.setActive(false);  // the clip and its one-shot stop
    EXPECT_FALSE(hum.isPlaying());
    EXPECT_TRUE(Audio::playing().empty());
    room.setActive(true);
    EXPECT_TRUE(hum.isPlaying());
    // Three starts: on awake, the one-shot, and on awake again. The one-shot does not come back
    // with the room.
    EXPECT_EQ(Audio::record().size(), 3u);

    hum.setEnabled(false);
    EXPECT_FALSE(hum.isPlaying());
    // With playOnAwake off, enabling the source again does not bring the sound back.
    hum.playOnAwake = false;
    hum.setEnabled(true);
    EXPECT_FALSE(hum.isPlaying());

    hum.play();
    hum.stop();
    EXPECT_FALSE(hum.isPlaying());
    hum.play();
    destroy(&room);
    EXPECT_TRUE(hum.isPlaying());  // destruction takes effect at the end of the frame
    w.frame();
    // The source is gone after that frame, so the check asks Audio and no longer touches hum.
    EXPECT_TRUE(Audio::playing().empty());
}

TEST(AudioRecord, PauseHoldsSoundsAndTheTimeScaleDoesNot) {
    World w;
    auto& s = w.source("Radio", "ramp16");  // 14 frames
    s.play();
    int playing = 0;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            w.frame();
            playing += s.isPlaying();
        }
    };
    run(5);
    EXPECT_NEAR(s.time(), 4.0 / 60, 1e-5);
    w.engine.setTimeScale(0);  // the pause menu: sounds go on
    run(3);
    EXPECT_NEAR(s.time(), 7.0 / 60, 1e-5);
    Audio::setPaused(true);
    s.playOneShot({"ramp8"});  // started while paused: waits
    run(10);
    EXPECT_NEAR(s.time(), 7.0 / 60, 1e-5);
    EXPECT_TRUE(Audio::paused());
    auto now = Audio::playing();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_TRUE(now[0].paused && now[1].paused);
    Audio::setPaused(false);
    run(20);
    // The source still reports playing during the ten paused frames, so they come on top of the
    // clip's own 14.
    EXPECT_EQ(playing, 14 + 10);
    EXPECT_TRUE(Audio::playing().empty());

    // Pausing one source, and play() restarting it.
    s.play();
    run(4);
    s.pause();
    // Pausing one source makes isPlaying false, unlike the pause of the whole sound system above.
    EXPECT_FALSE(s.isPlaying());
    run(5);
    EXPECT_NEAR(s.time(), 3.0 / 60, 1e-5);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    run(2);
    EXPECT_NEAR(s.time(), 5.0 / 60, 1e-5);
    s.play();
    run(1);
    // play starts the clip over instead of going on from 5 / 60, and its first frame stands at 0.
    EXPECT_NEAR(s.time(), 0, 1e-6);
    s.setTime(0.2f);
    EXPECT_NEAR(s.time(), 0.2, 1e-5);
    run(2);
    EXPECT_FALSE(s.isPlaying());  // 0.2 s + 2 frames is past 0.2268 s
}

TEST(AudioRecord, TheVoicePoolIsBoundedAndGoesByPriority) {
    World w;
    std::vector<AudioSource*> loops;
    // One loop more than there are voices. At equal priority the newest sound gets in and the
    // oldest is dropped, so loops[0] falls silent.
    for (int i = 0; i < kAudioVoices + 1; ++i) {
        auto& s = w.source("Loop" + std::to_string(i), "ramp16");
        s.loop = true;
        s.play();
        loops.push_back(&s);
    }
    EXPECT_EQ(Audio::playing().size(), static_cast<size_t>(kAudioVoices));
    EXPECT_FALSE(loops[0]->isPlaying());  // the oldest gave way
    EXPECT_TRUE(loops.back()->isPlaying());

    auto& minor = w.source("Minor", "ramp8");
    // A larger number is less important: with the voices full, a sound at 200 is not started,
    // while one at 0 takes the voice of loops[1], by then the oldest.
    minor.priority = 200;
    minor.play();
    EXPECT_FALSE(minor.isPlaying());  // less important than all that plays

    auto& major = w.source("Major", "");
    major.priority = 0;
    major.playOneShot({"ramp8"});
    EXPECT_FALSE(loops[1]->isPlaying());
    EXPECT_EQ(Audio::playing().size(), static_cast<size_t>(kAudioVoices));
    EXPECT_EQ(Audio::record().back().source, "Major");
}

TEST(AudioRecord, SourcesInSceneFiles) {
    addSoundDir(kSounds);
    testing_support::TempDir dir;
    testing_support::writeFile(dir / "Sounds.json", R"({"scene": "Sounds", "objects": [
      {"name": "Music", "position": [0, 1, 0], "components": [
        {"type": "AudioSource", "clip": "tone", "loop": true, "volume": 0.4}]},
      {"name": "Camera", "components": [{"type": "AudioListener"}]}]})");
    testing_support::writeFile(dir / "Broken.json", R"({"scene": "Broken", "objects": [
      {"name": "Music", "components": [{"type": "AudioSource", "clip": "nope"}]}]})");
    Engine e;
    e.installSystems();
    e.loadSceneFile(dir / "Sounds.json");
    ASSERT_EQ(Audio::record().size(), 1u);
    EXPECT_EQ(Audio::record()[0].source, "Music");
    EXPECT_FLOAT_EQ(Audio::record()[0].volume, 0.4f);
    EXPECT_TRUE(Audio::record()[0].loop);
    try {
        // A scene that names a missing sound fails to load, whereas playing a missing sound just
        // reports it and goes on.
        e.loadSceneFile(dir / "Broken.json");
        ADD_FAILURE() << "a missing sound loaded";
    } catch (const LoadError& err) {
        EXPECT_NE(
            std::string(err.what()).find("Broken.json: Music: AudioSource.clip: no sound named \"nope\""),
            std::string::npos)
            << err.what();
    }
}

// OpenAL renders into memory: the listener's left and right, and the fall of volume with distance.
TEST(OpenALLoopback, PositionalSound) {
    std::string error;
    auto backend = openLoopbackBackend(8, 44100, error);
    ASSERT_TRUE(backend) << error;
    // Kept before the pointer is moved into the AudioSystem, which the engine owns; it may be used
    // as long as e lives.
    LoopbackBackend* out = backend.get();
    Engine e;
    e.addSystem(std::make_unique<AudioSystem>(e, std::move(backend), false));
    SoundClip sine;
    sine.sampleRate = 22050;
    sine.channels = 1;
    // One second of 440 Hz holds 440 whole periods, so the loop joins without a click.
    for (int i = 0; i < 22050; ++i)
        sine.samples.push_back(static_cast<int16_t>(12000 * std::sin(2 * math::kPi * 440 * i / 22050.0)));
    putSound("loopback-sine", sine);
    GameObject& ear = e.scene().create("Ear");
    ear.addComponent<AudioListener>();

    struct Level {
        double left, right;
    };
    // Plays the sine from one place and returns the root mean square level of the left and right
    // outputs. The speaker exists just for the measurement.
    auto measure = [&](Vec3 at, bool spatial, float minDistance = 1, float maxDistance = 500) {
        GameObject& o = e.scene().create("Speaker");
        o.transform().setPosition(at);
        auto& s = o.addComponent<AudioSource>();
        s.clip = {"loopback-sine"};
        s.loop = true;
        s.spatial = spatial;
        s.minDistance = minDistance;
        s.maxDistance = maxDistance;
        s.play();
        e.frame(1.0 / 60);
        std::vector<float> buf(2 * 8192);
        // The second render writes over these samples, so they do not enter the level.
        out->render(buf.data(), 2048);  // let gains settle
        out->render(buf.data(), 8192);
        double l = 0, r = 0;
        for (int i = 0; i < 8192; ++i) l += buf[2 * i] * buf[2 * i], r += buf[2 * i + 1] * buf[2 * i + 1];
        destroy(&o);
        // Destruction takes effect at the end of a frame; without this one the old speaker would
        // sound in the next measurement too.
        e.frame(1.0 / 60);
        return Level{std::sqrt(l / 8192), std::sqrt(r / 8192)};
    };

    struct Side {
        const char* what;
        float listenerYaw;
        Vec3 at;
        bool spatial;
        int side;  // +1 right louder, -1 left louder, 0 even
    };
    // The listener faces +z with +x on its right. Turned by 180 degrees, it has +x on its left;
    // turned by 90 it faces +x, and -z is on its right.
    std::vector<Side> sides = {
        {"to the right", 0, {3, 0, 0}, true, +1},
        {"to the left", 0, {-3, 0, 0}, true, -1},
        {"to the right of a listener turned round", 180, {3, 0, 0}, true, -1},
        {"to the right of a listener turned right", 90, {0, 0, -3}, true, +1},
        {"straight ahead", 0, {0, 0, 3}, true, 0},
        {"flat, whatever its position", 0, {3, 0, 0}, false, 0},
    };
    for (auto& c : sides) {
        SCOPED_TRACE(c.what);
        ear.transform().setRotation(math::euler(0, c.listenerYaw, 0));
        Level lv = measure(c.at, c.spatial);
        // Silence would make the ratio below 0 / 0, so some sound is required first.
        ASSERT_GT(lv.left + lv.right, 0.01);
        if (c.side > 0) {
            EXPECT_GT(lv.right, 2 * lv.left);
        } else if (c.side < 0) {
            EXPECT_GT(lv.left, 2 * lv.right);
        } else {
            EXPECT_NEAR(lv.left / lv.right, 1, 0.02);
        }
    }
    // Facing +z again puts the speakers below straight ahead, where both sides are even and the
    // left alone will do.
    ear.transform().setRotation(math::identity());

    // Full volume up to minDistance, then minDistance / distance, no quieter than at maxDistance.
    Level near2 = measure({0, 0, 2}, true);
    Level far8 = measure({0, 0, 8}, true);
    // 1 / 2 against 1 / 8 is a factor of 4.
    EXPECT_NEAR(near2.left / far8.left, 4, 0.1);
    Level inside = measure({0, 0, 0.5f}, true, 1);
    Level atMin = measure({0, 0, 1}, true, 1);
    EXPECT_NEAR(inside.left / atMin.left, 1, 0.02);
    Level atMax = measure({0, 0, 4}, true, 1, 4);
    // At 8 the level is still that of 4, the maxDistance, instead of half of it.
    Level pastMax = measure({0, 0, 8}, true, 1, 4);
    EXPECT_NEAR(pastMax.left / atMax.left, 1, 0.02);

    Audio::setMasterVolume(0.5f);
    Level half = measure({0, 0, 2}, true);
    EXPECT_NEAR(near2.left / half.left, 2, 0.05);
    Audio::setMasterVolume(3);
    EXPECT_FLOAT_EQ(Audio::masterVolume(), 1);
}

// The sound device: these run in a fresh process each, because OpenAL reads its driver list once.
TEST(AudioDevice, WithoutASoundDeviceTheGameRunsSilently) {
    // The threadsafe style runs the test binary anew for the child, so the driver variable is set
    // before OpenAL is first used there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code and stderr, since a failed EXPECT inside it would
    // not reach the parent.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            addSoundDir(kSounds);
            EngineOptions o;
            o.headless = false;
            Engine e(o);
            e.addSystem(makeAudioSystem(e));
            GameObject& g = e.scene().create("Radio");
            auto& s = g.addComponent<AudioSource>();
            s.clip = {"ramp16"};
            s.play();
            int frames = 0;
            while (s.isPlaying() && frames < 100) {
                e.frame(1.0 / 60);
                ++frames;
            }
            // Silent, but in time (14 frames playing, gone after the 15th); nothing is recorded
            // outside headless runs.
            std::exit(frames == 15 && Audio::record().empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "morgla: no sound \\(cannot open the default sound device\\); the game runs silently");
}

TEST(AudioDevice, PlaysOnAnOpenALDevice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "null", 1);  // a device with no output, playing in real time
            std::string error;
            auto device = openDeviceBackend(4, error);
            if (!device) {
                // Code 2 tells a device that did not open from a sound that did not start or stop,
                // which is 1.
                std::fprintf(stderr, "%s\n", error.c_str());
                std::exit(2);
            }
            addSoundDir(kSounds);
            EngineOptions o;
            o.headless = false;
            Engine e(o);
            e.addSystem(std::make_unique<AudioSystem>(e, std::move(device), false));
            GameObject& g = e.scene().create("Radio");
            auto& s = g.addComponent<AudioSource>();
            s.clip = {"ramp16"};  // 0.23 s
            s.play();
            bool started = s.isPlaying();
            for (int i = 0; i < 300 && s.isPlaying(); ++i) {
                // This device plays in real time, so the loop really waits; 300 steps give the
                // 0.23 s clip about 3 s before it counts as stuck.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                e.frame(1.0 / 60);
            }
            std::fprintf(stderr, "started %d, stopped %d\n", started, !s.isPlaying());
            std::exit(started && !s.isPlaying() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "started 1, stopped 1");
}

// The player's mix: music sources take the music volume, every other sound the effects volume,
// all of them the master; the sources' own volumes stay as they are.
TEST(AudioMix, MusicAndEffectsTakeTheirOwnShareOfTheMaster) {
    World w;
    AudioSource& music = w.source("Music", "tone");
    music.loop = true;
    music.music = true;
    music.volume = 0.8f;
    AudioSource& effect = w.source("Effect", "tone");
    effect.loop = true;
    music.play();
    effect.play();
    // The arguments are master, music and effects: music gets 0.5 * 0.5 = 0.25 and the rest 0.5 *
    // 0.2 = 0.1 of their own volume.
    Audio::setMix(0.5f, 0.5f, 0.2f);
    w.frame();
    Audio::playClipAtPoint({"tone"}, {0, 0, 0}, 1);
    w.frame();
    std::map<std::string, std::pair<float, float>> heard;  // source: volume, mixed
    for (const auto& p : Audio::playing()) heard[p.source] = {p.volume, p.mixed};
    // The mix is set through Audio and not through a source, so it is put back to full once the
    // levels are copied.
    Audio::setMix(1, 1, 1);
    EXPECT_FLOAT_EQ(heard["Music"].first, 0.8f);
    EXPECT_FLOAT_EQ(heard["Music"].second, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(heard["Effect"].second, 0.1f);
    EXPECT_FLOAT_EQ(heard[""].second, 0.1f) << "a sound at a point is an effect";
    EXPECT_FLOAT_EQ(music.volume, 0.8f);
}
