// The audio callback's cost: a device buffer of 512 stereo frames mixed from a full set of voices.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/Mixer.hpp"
#include "game/art/GameSounds.hpp"

using namespace Skyvane::Engine;

static void BM_MixFullVoices(benchmark::State& state) {
    const SoundBank bank(Skyvane::GameSounds::Recipes());
    Mixer mixer(bank);
    std::vector<float> buffer(512 * 2);
    for (auto _ : state) {
        // Keep every voice busy: the long clips outlast a buffer, the intervals let some restart.
        for (int i = 0; i < Mixer::MaxVoices; ++i) mixer.Play(static_cast<SoundId>(i % Skyvane::GameSounds::Count));
        mixer.Mix(buffer.data(), 512, 2);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.counters["voices"] = mixer.ActiveVoices();
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixFullVoices);

static void BM_SynthesiseBank(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank(Skyvane::GameSounds::Recipes());
        benchmark::DoNotOptimize(&bank);
    }
}
BENCHMARK(BM_SynthesiseBank)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
