/*
 * Adds up the deltas given to BeginFrame for game time, and answers real and UTC time from an
 * installed source or, without one, from the standard clocks.
 */
#include "engine/scene/Time.hpp"

namespace Skyvane::Engine {
namespace {
using Clock = std::chrono::steady_clock;
// Set by the first call, so real time counts from its first use and not from process start, until
// Reset moves it.
Clock::time_point& startup() {
    static Clock::time_point t = Clock::now();
    return t;
}
std::function<float()>& realtimeSource() {
    static std::function<float()> s;
    return s;
}
std::function<int64_t()>& utcSource() {
    static std::function<int64_t()> s;
    return s;
}
}  // namespace

float Time::realtimeSinceStartup() {
    if (realtimeSource()) return realtimeSource()();
    return std::chrono::duration<float>(Clock::now() - startup()).count();
}

int64_t Time::UtcNowTicks() {
    if (utcSource()) return utcSource()();
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // Nanoseconds / 100 gives 100-ns ticks: one second after the Unix epoch is 1,000,000,000 / 100
    // = 10,000,000 ticks above UnixEpochTicks.
    return UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

void Time::BeginFrame(float dt) {
    _deltaTime = dt;
    _time += dt;
    ++_frameCount;
}

void Time::SetRealtimeSource(std::function<float()> source) { realtimeSource() = std::move(source); }
void Time::SetUtcSource(std::function<int64_t()> source) { utcSource() = std::move(source); }

void Time::Reset() {
    _deltaTime = 0.0f;
    _time = 0.0;
    _frameCount = 0;
    startup() = Clock::now();
    realtimeSource() = nullptr;
    utcSource() = nullptr;
}

}  // namespace Skyvane::Engine
