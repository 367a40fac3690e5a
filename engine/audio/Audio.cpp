#include "engine/audio/Audio.hpp"

#include <atomic>

namespace Skyvane::Engine {
namespace {
std::atomic<bool>& opened() {
    static std::atomic<bool> flag{false};
    return flag;
}

Mixer& mixer() {
    static Mixer shared(Audio::Bank());
    return shared;
}
}  // namespace

const SoundBank& Audio::Bank() {
    static const SoundBank bank;
    return bank;
}

void Audio::Play(SoundId id, float volume) {
    if (!opened().load(std::memory_order_acquire)) return;
    mixer().Play(id, volume);
}

Mixer& Audio::Open() {
    Mixer& shared = mixer();
    shared.Reset();
    opened().store(true, std::memory_order_release);
    return shared;
}

void Audio::Close() { opened().store(false, std::memory_order_release); }

bool Audio::IsOpen() { return opened().load(std::memory_order_acquire); }

}  // namespace Skyvane::Engine
