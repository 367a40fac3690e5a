// SoundId: one of a game's short sounds, by the number the game registered it under (see SoundRecipe).
// The game names its own: inline constexpr Engine::SoundId Jump{0}; then Audio::Play(Jump).
#pragma once
#include <cstddef>
#include <cstdint>

namespace Skyvane::Engine {

enum class SoundId : uint8_t {};

// Sounds a bank can hold: ids run from 0 to MaxSounds - 1.
inline constexpr std::size_t MaxSounds = 32;

}  // namespace Skyvane::Engine
