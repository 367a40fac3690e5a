#include "engine/audio/SoundBank.hpp"

#include <stdexcept>

namespace Skyvane::Engine {

namespace {
const SoundClip kNoClip{};
const std::string kNoName;
}  // namespace

SoundBank::SoundBank(const std::vector<SoundRecipe>& recipes) {
    for (const SoundRecipe& recipe : recipes) {
        const auto index = static_cast<std::size_t>(recipe.id);
        if (index >= MaxSounds)
            throw std::invalid_argument("sound \"" + recipe.name + "\": id " + std::to_string(index) + " is not below " +
                                        std::to_string(MaxSounds));
        if (index >= clips_.size()) {
            clips_.resize(index + 1);
            names_.resize(index + 1);
        }
        if (!names_[index].empty())
            throw std::invalid_argument("sound \"" + recipe.name + "\": id " + std::to_string(index) + " is \"" +
                                        names_[index] + "\" already");
        names_[index] = recipe.name.empty() ? "#" + std::to_string(index) : recipe.name;
        clips_[index] = SoundClip{recipe.make ? recipe.make(SampleRate) : std::vector<float>{}, recipe.minInterval};
    }
}

SoundBank::SoundBank(std::vector<SoundClip> clips) : clips_(std::move(clips)), names_(clips_.size()) {
    if (clips_.size() > MaxSounds) throw std::invalid_argument("more than " + std::to_string(MaxSounds) + " sounds");
}

const SoundClip& SoundBank::Get(SoundId id) const {
    const auto index = static_cast<std::size_t>(id);
    return index < clips_.size() ? clips_[index] : kNoClip;
}

const std::string& SoundBank::Name(SoundId id) const {
    const auto index = static_cast<std::size_t>(id);
    return index < names_.size() ? names_[index] : kNoName;
}

}  // namespace Skyvane::Engine
