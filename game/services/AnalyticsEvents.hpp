// AnalyticsEvents: the race's two analytics events, "level_start" and "level_finish", sent at once.
// AnalyticsEvents::LevelStart(data.Level); AnalyticsEvents::LevelLost(data, distance, spline.FullLength());
#pragma once
#include <cstdint>
#include <string>

namespace Skyvane {

class GameData;

class AnalyticsEvents {
public:
    // "level_start" {"level"}, then sends the buffer.
    static void LevelStart(int32_t level);
    // "level_finish" {"level", "result", "time", "progress"} in that order, then sends the buffer.
    static void LevelFinish(int32_t level, const std::string& result, int32_t time, int32_t progress);

    // A lost race: time since the level was set up, and how far along its flight path the bird came,
    // distanceFromStart against the path's full length, in whole percent.
    static void LevelLost(const GameData& data, float distanceFromStart, float fullLength);
    // A won race: progress is always 100.
    static void LevelWon(const GameData& data);

    // Whole seconds of real time since levelStartTime (seconds since start-up).
    static int32_t ElapsedSeconds(float levelStartTime);
    // 100 * distance / length to the nearest whole percent.
    static int32_t ProgressPercent(float distance, float length);
    // Nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4). Values beyond the int range are held at
    // its ends, and NaN (a zero-length path's 0 / 0) gives 0, so a bad measure never reports garbage.
    static int32_t RoundHalfToEven(double value);
};

}  // namespace Skyvane
