/*
 * Keeps one shared sound bank and mixer behind static calls. Recipes collect until Bank() is first
 * used, directly or through the mixer; from then on AddSound throws. Open() and Close() flip an
 * atomic flag that Play checks before it touches the mixer.
 */
#include "engine/audio/Audio.hpp"

#include <atomic>
#include <stdexcept>
#include <vector>

namespace Skyvane::Engine {
namespace {
std::atomic<bool>& opened() {
    static std::atomic<bool> flag{false};
    return flag;
}

std::vector<SoundRecipe>& recipes() {
    static std::vector<SoundRecipe> added;
    return added;
}

std::atomic<bool>& bankMade() {
    static std::atomic<bool> flag{false};
    return flag;
}

Mixer& mixer() {
    static Mixer shared(Audio::Bank());
    return shared;
}
}  // namespace

void Audio::AddSound(SoundRecipe recipe) {
    if (bankMade().load(std::memory_order_acquire))
        throw std::logic_error("sound \"" + recipe.name + "\" added after the sounds were made");
    const auto index = static_cast<std::size_t>(recipe.id);
    if (index >= MaxSounds) throw std::invalid_argument("sound \"" + recipe.name + "\": id out of range");
    for (const SoundRecipe& other : recipes())
        if (other.id == recipe.id)
            throw std::invalid_argument("sound \"" + recipe.name + "\": its id is \"" + other.name + "\" already");
    recipes().push_back(std::move(recipe));
}

const SoundBank& Audio::Bank() {
    static const SoundBank bank = [] {
        // Set before the recipes are read, so an AddSound from inside a recipe's make function
        // throws instead of changing the list being walked.
        bankMade().store(true, std::memory_order_release);
        return SoundBank(recipes());
    }();
    return bank;
}

void Audio::Play(SoundId id, float volume) {
    if (!opened().load(std::memory_order_acquire)) return;
    mixer().Play(id, volume);
}

Mixer& Audio::Open() {
    Mixer& shared = mixer();
    // Comes before the flag is set, so a request let in by this opening is not wiped.
    shared.Reset();
    opened().store(true, std::memory_order_release);
    return shared;
}

void Audio::Close() { opened().store(false, std::memory_order_release); }

bool Audio::IsOpen() { return opened().load(std::memory_order_acquire); }

}  // namespace Skyvane::Engine
