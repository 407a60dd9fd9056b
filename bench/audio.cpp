// Cost of reading sound files, and of a frame of the audio system with every voice busy.
#include <benchmark/benchmark.h>

#include <fstream>

#include "engine/audio_internal.h"

using namespace morgla;

static std::vector<uint8_t> bytesOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The longest shipped sound (30 s of music) and a short Ogg fixture.
static void BM_DecodeWav(benchmark::State& state) {
    auto bytes = bytesOf(assetsDir() / "sounds" / "backgroundMusic.wav");
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(decodeWav(bytes, error));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeWav)->Unit(benchmark::kMicrosecond);

static void BM_DecodeOgg(benchmark::State& state) {
    auto bytes = bytesOf(std::filesystem::path(MORGLA_SOURCE_DIR) / "tests/fixtures/sounds/tone.ogg");
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(decodeOgg(bytes, error));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DecodeOgg)->Unit(benchmark::kMicrosecond);

// 32 moving positional loops and a listener, on the recording back end.
static void BM_AudioFrameAllVoices(benchmark::State& state) {
    Engine e;
    e.addSystem(std::make_unique<AudioSystem>(e, makeRecordingBackend(kAudioVoices), true));
    SoundClip tone;
    tone.sampleRate = 22050;
    tone.channels = 1;
    tone.samples.assign(22050, 100);
    putSound("bench-tone", tone);
    e.scene().create("Ear").addComponent<AudioListener>();
    std::vector<GameObject*> speakers;
    for (int i = 0; i < kAudioVoices; ++i) {
        GameObject& o = e.scene().create("Speaker" + std::to_string(i));
        auto& s = o.addComponent<AudioSource>();
        s.clip = {"bench-tone"};
        s.loop = s.spatial = true;
        s.play();
        speakers.push_back(&o);
    }
    float x = 0;
    for (auto _ : state) {
        x += 0.01f;
        for (auto* o : speakers) o->transform().setPosition({x, 0, 1});
        e.frame(1.0 / 60);
    }
}
BENCHMARK(BM_AudioFrameAllVoices)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
