/*
 * Writes finish and death lines to the trace log, stamped with the race time rounded to
 * milliseconds. Both stop early when tracing is off, before any name or text is built.
 */
#include "game/race/RaceTrace.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/scene/Time.hpp"
#include "game/core/GameData.hpp"
#include "game/ui/BirdView.hpp"

namespace Skyvane::RaceTrace {
namespace {

// Milliseconds are plenty for a race and keep the lines short and stable.
double Rounded(float seconds) { return std::round(static_cast<double>(seconds) * 1000.0) / 1000.0; }

// Birds without a race name are logged under their scene object's name.
std::string NameOf(const BirdView& bird) { return bird.RaceName.empty() ? bird.gameObject().name() : bird.RaceName; }

}  // namespace

float RaceSeconds(const GameData* gameData) {
    if (!gameData) return 0.0f;
    // StartFlyTime must come from this same clock: a start at 10.0 and a reading of 51.2 give
    // 41.2.
    return Engine::Time::realtimeSinceStartup() - gameData->StartFlyTime;
}

void Finish(const BirdView& bird, const GameData* gameData) {
    if (!Engine::Log::TraceEnabled()) return;
    Engine::Log::Trace("finish", {{"bird", NameOf(bird)}, {"time", Rounded(RaceSeconds(gameData))}});
}

void Death(const BirdView& bird, const std::string& reason, const GameData* gameData) {
    if (!Engine::Log::TraceEnabled()) return;
    Engine::Log::Trace("death", {{"bird", NameOf(bird)}, {"reason", reason}, {"time", Rounded(RaceSeconds(gameData))}});
}

}  // namespace Skyvane::RaceTrace
