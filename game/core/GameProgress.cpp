#include "game/core/GameProgress.hpp"

#include <string>

#include "engine/audio/AudioVolume.hpp"
#include "engine/prefs/Preferences.hpp"
#include "game/core/DecimalText.hpp"
#include "game/core/StoredValue.hpp"

namespace Skyvane {
namespace {
constexpr const char* LevelKey = "Level";
constexpr const char* BirdKey = "Bird";
constexpr const char* SoundsOnKey = "SoundsOn";
constexpr const char* EggTimeKey = "EggTime";

Engine::PreferenceStore& Store() { return Engine::Preferences::Store(); }
}  // namespace

// Level, skin and counters are never negative; a sound file holds nothing else.
constexpr StoredValue::IntRule CountRule{};
// Any stored number other than 1 means off, as the switch reads; the store is set back to a plain off.
constexpr StoredValue::IntRule SwitchRule{1, 0, 1, 0};

int32_t GameProgress::CurrentLevel() const { return StoredValue::ReadInt(LevelKey, CountRule); }
void GameProgress::SetCurrentLevel(int32_t level) { Store().SetInt(LevelKey, level); }

int32_t GameProgress::CurrentBird() const { return StoredValue::ReadInt(BirdKey, CountRule); }

int32_t GameProgress::PlayableBird(int32_t skinCount) {
    const int32_t bird = CurrentBird();
    if (bird < skinCount) return bird;
    int32_t fallback = 0;
    for (int32_t owned : UnlockedSkins.ReceivedSkins()) {
        if (owned >= 0 && owned < skinCount) {
            fallback = owned;
            break;
        }
    }
    StoredValue::ReportUnusable(BirdKey, std::to_string(bird),
                                "is not one of the " + std::to_string(skinCount) + " skins",
                                "the owned skin " + std::to_string(fallback));
    SetCurrentBird(fallback);
    return fallback;
}
void GameProgress::SetCurrentBird(int32_t skin) { Store().SetInt(BirdKey, skin); }

bool GameProgress::SoundsOn() const { return StoredValue::ReadInt(SoundsOnKey, SwitchRule) == 1; }
void GameProgress::SetSoundsOn(bool on) {
    Engine::AudioVolume::SetMaster(on ? 1.0f : 0.0f);
    Store().SetInt(SoundsOnKey, on ? 1 : 0);
}

bool GameProgress::HasEgg() const { return Store().HasKey(EggTimeKey); }

int64_t GameProgress::EggTime() const {
    const std::string text = StoredValue::ReadText(EggTimeKey, "0");
    if (auto value = DecimalText::ParseInt64(text)) return *value;
    // A damaged value must not stop every level start that reads it: "no time", so a waiting egg hatches.
    StoredValue::ReportUnusable(EggTimeKey, StoredValue::Quoted(text), "is not a decimal date-time", "0");
    Store().SetString(EggTimeKey, "0");
    return 0;
}
void GameProgress::SetEggTime(int64_t packed) { Store().SetString(EggTimeKey, std::to_string(packed)); }
void GameProgress::ClearEggTime() { Store().DeleteKey(EggTimeKey); }

}  // namespace Skyvane
