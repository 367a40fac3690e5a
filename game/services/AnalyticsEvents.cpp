/*
 * Reports the start and end of a race. LevelLost and LevelWon derive the elapsed seconds and
 * progress, then pass them to LevelFinish, which reports the event before sending. Both measures
 * go through RoundHalfToEven on their way to whole numbers.
 */
#include "game/services/AnalyticsEvents.hpp"

#include <cmath>
#include <limits>

#include "engine/scene/Time.hpp"
#include "engine/sdk/Analytics.hpp"
#include "game/core/GameData.hpp"

namespace Skyvane {

void AnalyticsEvents::LevelStart(int32_t level) {
    Engine::Analytics::Params params = Engine::Analytics::Params::object();
    params["level"] = level;
    Engine::Analytics::ReportEvent("level_start", std::move(params));
    Engine::Analytics::Send();
}

void AnalyticsEvents::LevelFinish(int32_t level, const std::string& result, int32_t time, int32_t progress) {
    Engine::Analytics::Params params = Engine::Analytics::Params::object();
    params["level"] = level;
    params["result"] = result;
    params["time"] = time;
    params["progress"] = progress;
    Engine::Analytics::ReportEvent("level_finish", std::move(params));
    Engine::Analytics::Send();
}

void AnalyticsEvents::LevelLost(const GameData& data, float distanceFromStart, float fullLength) {
    LevelFinish(data.Level, "lose", ElapsedSeconds(data.LevelStartTime), ProgressPercent(distanceFromStart, fullLength));
}

void AnalyticsEvents::LevelWon(const GameData& data) {
    LevelFinish(data.Level, "win", ElapsedSeconds(data.LevelStartTime), 100);
}

int32_t AnalyticsEvents::ElapsedSeconds(float levelStartTime) {
    const float elapsed = Engine::Time::realtimeSinceStartup() - levelStartTime;
    return RoundHalfToEven(elapsed);
}

int32_t AnalyticsEvents::ProgressPercent(float distance, float length) {
    // A distance of 150 on a path of 400 gives 37.5, which rounds to 38.
    const float percent = 100.0f * distance / length;
    return RoundHalfToEven(percent);
}

int32_t AnalyticsEvents::RoundHalfToEven(double value) {
    // NaN must go first: it fails both range comparisons below and would reach the cast.
    if (std::isnan(value)) return 0;
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    // Casting a double outside the int32_t range is undefined behaviour, so the ends are handled
    // before it.
    if (value <= lowest) return std::numeric_limits<int32_t>::min();
    if (value >= highest) return std::numeric_limits<int32_t>::max();
    const double below = std::floor(value);
    // floor keeps the fraction from 0 up to 1 for negatives too: -2.5 gives below -3 and fraction
    // 0.5, and as -3 is odd the result is -2.
    const double fraction = value - below;
    double rounded = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
    return static_cast<int32_t>(rounded);
}

}  // namespace Skyvane
