#include "game/core/GameProgress.hpp"

#include <string>

#include "engine/audio/AudioVolume.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/Preferences.hpp"
#include "game/core/DecimalText.hpp"

namespace Skyvane {
namespace {
constexpr const char* LevelKey = "Level";
constexpr const char* BirdKey = "Bird";
constexpr const char* SoundsOnKey = "SoundsOn";
constexpr const char* EggTimeKey = "EggTime";

Engine::PreferenceStore& Store() { return Engine::Preferences::Store(); }
}  // namespace

int32_t GameProgress::CurrentLevel() const { return Store().GetInt(LevelKey, 0); }
void GameProgress::SetCurrentLevel(int32_t level) { Store().SetInt(LevelKey, level); }

int32_t GameProgress::CurrentBird() const { return Store().GetInt(BirdKey, 0); }
void GameProgress::SetCurrentBird(int32_t skin) { Store().SetInt(BirdKey, skin); }

bool GameProgress::SoundsOn() const { return Store().GetInt(SoundsOnKey, 1) == 1; }
void GameProgress::SetSoundsOn(bool on) {
    Engine::AudioVolume::SetMaster(on ? 1.0f : 0.0f);
    Store().SetInt(SoundsOnKey, on ? 1 : 0);
}

bool GameProgress::HasEgg() const { return Store().HasKey(EggTimeKey); }

int64_t GameProgress::EggTime() const {
    const std::string text = Store().GetString(EggTimeKey, "0");
    if (auto value = DecimalText::ParseInt64(text)) return *value;
    // A damaged value must not stop every level start that reads it; treat it as "no time".
    const std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
    Engine::Log::Warn("stored \"EggTime\" is not a decimal integer (\"" + shown + "\"); reading it as 0");
    return 0;
}
void GameProgress::SetEggTime(int64_t packed) { Store().SetString(EggTimeKey, std::to_string(packed)); }
void GameProgress::ClearEggTime() { Store().DeleteKey(EggTimeKey); }

}  // namespace Skyvane
