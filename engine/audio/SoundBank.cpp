/*
 * Turns recipes or ready clips into tables indexed by sound id, filled in the constructors and
 * only read afterwards. Lookups return references, with shared empty values standing in for an id
 * past the end.
 */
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
        // Ids may come in any order and leave gaps: 0 then 3 grows both tables to 4, with 1 and 2
        // silent.
        if (index >= _clips.size()) {
            _clips.resize(index + 1);
            _names.resize(index + 1);
        }
        if (!_names[index].empty())
            throw std::invalid_argument("sound \"" + recipe.name + "\": id " + std::to_string(index) + " is \"" +
                                        _names[index] + "\" already");
        // A non-empty name marks the id as taken, so a nameless recipe for id 5 is stored as "#5".
        _names[index] = recipe.name.empty() ? "#" + std::to_string(index) : recipe.name;
        _clips[index] = SoundClip{recipe.make ? recipe.make(SampleRate) : std::vector<float>{}, recipe.minInterval};
    }
}

// _names takes its size from the member _clips, which must stay declared first; the parameter is
// already moved from.
SoundBank::SoundBank(std::vector<SoundClip> clips) : _clips(std::move(clips)), _names(_clips.size()) {
    if (_clips.size() > MaxSounds) throw std::invalid_argument("more than " + std::to_string(MaxSounds) + " sounds");
}

const SoundClip& SoundBank::Get(SoundId id) const {
    const auto index = static_cast<std::size_t>(id);
    return index < _clips.size() ? _clips[index] : kNoClip;
}

const std::string& SoundBank::Name(SoundId id) const {
    const auto index = static_cast<std::size_t>(id);
    return index < _names.size() ? _names[index] : kNoName;
}

}  // namespace Skyvane::Engine
