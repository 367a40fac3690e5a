#include "tools/level/generator/BotEnvelope.hpp"

#include <algorithm>
#include <cmath>

#include "tools/level/LevelGenerator.hpp"
#include "tools/level/generator/LevelPaths.hpp"
#include "tools/level/generator/LevelRules.hpp"

namespace Skyvane::LevelTool {
namespace {

// The bots' steering, as the race flies them: towards each booster's height plus an offset of up to this much
// from afar, at the booster's own height over the last stretch before it, holding their height past the last.
constexpr float kBotOffset = 1.999f;
constexpr float kBotHoming = 0.075f;         // path fraction of the last stretch
constexpr float kBotDeadBand = 0.33f;
constexpr float kBotInput = 0.33f, kBotHold = 0.001f;
constexpr float kClimbSpeed = 8.0f, kDiveSpeed = 10.0f;  // the joystick scheme's VerticalUpSpeed and VerticalDownSpeed
constexpr float kBotSpeedMin = 0.98f, kBotSpeedMax = 1.01f;
constexpr float kEnvelopeBin = 0.5f;         // path distance per bin of the envelope

}  // namespace

// Each stretch ends at a booster's height, so the extremes flown bound every mix of offsets.
BotEnvelope::BotEnvelope(const LevelPaths& paths) {
    const LevelPathTable& path = paths.path();
    const float length = path.length();
    const size_t bins = static_cast<size_t>(std::ceil(length / kEnvelopeBin)) + 2;
    _low.assign(bins, 1e9f);
    _high.assign(bins, -1e9f);
    float boosterHeight[3];
    for (int k = 0; k < 3; ++k) boosterHeight[k] = paths.flight.PointAt(kBoosterParameters[k]).y;
    for (float dt : {1.0f / 30.0f, 1.0f / 120.0f})
        for (float factor : {kBotSpeedMin, kBotSpeedMax})
            for (float sign : {-1.0f, 0.0f, 1.0f}) {
                float d = 0.0f, y = paths.points.front().y;
                size_t lastBin = 0;
                while (d < length) {
                    const float p = d / length;
                    float input = kBotHold;
                    for (int k = 0; k < 3; ++k) {
                        if (kBoosterParameters[k] <= p) continue;
                        float target = boosterHeight[k];
                        if (kBoosterParameters[k] - p > kBotHoming) target += sign * kBotOffset;
                        const float dy = target - y;
                        input = std::fabs(dy) > kBotDeadBand ? (dy > 0.0f ? kBotInput : -kBotInput) : kBotHold;
                        break;
                    }
                    const float travel = dt * LevelGenerator::BirdSpeed * factor;
                    const float v = std::clamp(input * (input >= 0.0f ? kClimbSpeed : kDiveSpeed) * dt, -travel, travel);
                    d += std::sqrt(travel * travel - v * v);
                    y = std::min(y + v, path.PointAt(d).y + LevelGenerator::MaxHeight);
                    const size_t bin = std::min(bins - 1, static_cast<size_t>(d / kEnvelopeBin));
                    for (size_t b = lastBin; b <= bin; ++b) {
                        _low[b] = std::min(_low[b], y);
                        _high[b] = std::max(_high[b], y);
                    }
                    lastBin = bin;
                }
            }
    // A bot whose booster the player has taken holds whatever height it had until it passes the booster's
    // place: anywhere in a stretch it may be at any height it takes on the way to that booster.
    float from = 0.0f;
    for (float t : kBoosterParameters) {
        const size_t a = std::min(bins - 1, static_cast<size_t>(from * length / kEnvelopeBin));
        const size_t b = std::min(bins - 1, static_cast<size_t>(t * length / kEnvelopeBin) + 1);
        const float lo = *std::min_element(_low.begin() + static_cast<long>(a), _low.begin() + static_cast<long>(b) + 1);
        const float hi = *std::max_element(_high.begin() + static_cast<long>(a), _high.begin() + static_cast<long>(b) + 1);
        for (size_t i = a; i <= b; ++i) _low[i] = std::min(_low[i], lo), _high[i] = std::max(_high[i], hi);
        from = t;
    }
}

std::pair<float, float> BotEnvelope::Between(float from, float to) const {
    float lo = 1e9f, hi = -1e9f;
    const size_t a = static_cast<size_t>(std::max(0.0f, from) / kEnvelopeBin);
    const size_t b = std::min(_low.size() - 1, static_cast<size_t>(std::max(0.0f, to) / kEnvelopeBin));
    for (size_t i = a; i <= b; ++i) lo = std::min(lo, _low[i]), hi = std::max(hi, _high[i]);
    return {lo - kBotDeadBand, hi + kBotDeadBand};
}

}  // namespace Skyvane::LevelTool
