#include "tools/level/generator/GatePlanner.hpp"

#include <algorithm>

#include "tools/level/generator/BotEnvelope.hpp"
#include "tools/level/generator/LevelGround.hpp"
#include "tools/level/generator/LevelPaths.hpp"
#include "tools/level/generator/LevelRandom.hpp"
#include "tools/level/generator/LevelRules.hpp"
#include "tools/level/generator/LevelTuning.hpp"

namespace Skyvane::LevelTool {
namespace {

constexpr float kSlope = 0.6f;      // height change per unit of path a gate may ask for after the last one
constexpr float kBandMin = 4.5f;    // the narrowest band of free heights a gate leaves
constexpr float kGateReach = 8.0f;  // how far along the path a gate's obstacles may reach from its centre

}  // namespace

GatePlanner::GatePlanner(const LevelRecipe& recipe, const LevelTuning& tuning, const LevelPaths& paths,
                         const LevelGround& ground, const BotEnvelope& bots, LevelRandom& random)
    : _recipe(recipe), _tune(tuning), _paths(paths), _ground(ground), _bots(bots), _rng(random) {}

float GatePlanner::DiveFloor() const { return _ground.high() + kClearance + 1.2f; }

PlannedGate GatePlanner::MakeBand(LevelGate::Kind kind, float s) {
    const float p = _paths.path().PointAt(s).y, ceiling = _paths.Ceiling(s);
    PlannedGate g{kind, s, 0.0f, 0.0f, 0.0f};
    const bool meadow = _recipe.world == 0;
    switch (kind) {
    case LevelGate::Kind::Climb:
        g.high = ceiling;
        g.low = std::min(p + _rng.Range(_tune.climbMin, _tune.climbMax), ceiling - kBandMin);
        g.depth = meadow ? 9.0f : 7.0f;
        break;
    case LevelGate::Kind::Dive:
        g.low = DiveFloor();
        g.high = std::max(p - _rng.Range(_tune.diveMin, _tune.diveMax), g.low + kBandMin);
        g.depth = 6.0f;
        break;
    case LevelGate::Kind::Window: {
        float size = _tune.windowSize;
        float centre = p + _rng.Range(-3.0f, 3.5f) * std::min(_tune.difficulty, 1.0f);
        g.low = std::clamp(centre - size * 0.5f, DiveFloor() + 3.0f, ceiling - size);
        g.high = g.low + size;
        g.depth = 9.0f;
        break;
    }
    }
    // The bots hold their line through every gate: the free band takes in all of it.
    const auto [botLow, botHigh] = _bots.Between(s - kGateReach, s + kGateReach);
    g.low = std::min(g.low, botLow);
    g.high = std::max(g.high, botHigh);
    return g;
}

std::vector<PlannedGate> GatePlanner::Plan() {
    std::vector<PlannedGate> gates;
    const glm::vec3 start = _paths.points.front();
    PlannedGate previous{LevelGate::Kind::Climb, 0.0f, start.y - 0.5f, start.y + 0.5f, 0.0f};
    float s = 40.0f + _rng.Range(0.0f, 8.0f);
    const float last = _paths.path().length() - 34.0f;
    int sameInRow = 0;
    LevelGate::Kind lastKind = LevelGate::Kind::Window;
    while (s < last) {
        if (_paths.InClearing(s, 10.0f)) {
            for (const auto& [a, b] : _paths.clearings)
                if (s > a - 10.0f && s < b + 10.0f) s = b + 10.5f;
            continue;
        }
        LevelGate::Kind kind = _rng.Chance(0.5f) ? LevelGate::Kind::Climb : LevelGate::Kind::Dive;
        if (_rng.Chance(_tune.windowChance)) kind = LevelGate::Kind::Window;
        if (kind == lastKind && sameInRow >= 2)
            kind = kind == LevelGate::Kind::Climb ? LevelGate::Kind::Dive : LevelGate::Kind::Climb;
        PlannedGate g = MakeBand(kind, s);
        // The bird must be able to change height between the two gates at a gentle slope; move on if not.
        float free = (g.s - g.depth * 0.5f) - (previous.s + previous.depth * 0.5f);
        float need = std::max({g.low - previous.high, previous.low - g.high, 0.0f});
        if (need > kSlope * free) {
            s += need / kSlope - free + 1.0f;
            continue;
        }
        sameInRow = kind == lastKind ? sameInRow + 1 : 1;
        lastKind = kind;
        gates.push_back(g);
        previous = g;
        s += _tune.spacing * _rng.Range(0.85f, 1.15f);
    }
    return gates;
}

}  // namespace Skyvane::LevelTool
