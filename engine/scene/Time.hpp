// Time: the frame clock the game reads (delta time, game time, real time, frame count, UTC wall clock).
// The frame loop advances it; tests and the headless runner may replace the real-time and UTC sources.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

namespace Skyvane::Engine {

class Time {
public:
    // Seconds of game time of the current frame.
    static float deltaTime() { return _deltaTime; }
    // Seconds of game time since start-up (sum of delta times).
    static double time() { return _time; }
    // Seconds of real time since start-up (or the installed source's value).
    static float realtimeSinceStartup();
    // Frames begun since start-up; the first frame is 1.
    static int64_t frameCount() { return _frameCount; }
    // Current UTC time as 100-ns ticks since 0001-01-01 00:00:00.
    static int64_t UtcNowTicks();

    // Frame loop: begin a frame with this delta time.
    static void BeginFrame(float dt);
    // Replace the real-time clock (headless runs use simulated time so results do not depend on machine speed).
    static void SetRealtimeSource(std::function<float()> source);
    // Replace the UTC clock (tests, and the runner's --clock option).
    static void SetUtcSource(std::function<int64_t()> ticksSource);
    // Back to start-up values and real clocks.
    static void Reset();

    // Ticks between 0001-01-01 and the Unix epoch.
    static constexpr int64_t UnixEpochTicks = 621355968000000000LL;
    static constexpr int64_t TicksPerSecond = 10000000LL;

private:
    static inline float _deltaTime = 0.0f;
    static inline double _time = 0.0;
    static inline int64_t _frameCount = 0;
};

}  // namespace Skyvane::Engine
