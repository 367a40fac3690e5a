/*
 * Turns the planned gates into coin objects for the scene. Each gate gives a candidate spot in its
 * band and each pair of neighbours one halfway between them; spots too near a booster's clearing
 * are dropped, and the coins are spread evenly over the rest. The spots hold only path distance
 * and height, so x, z and heading come from the path table when a coin is written.
 */
#include "tools/level/generator/Collectibles.hpp"

#include <algorithm>
#include <cmath>

#include "tools/level/LevelJson.hpp"
#include "tools/level/generator/GatePlanner.hpp"
#include "tools/level/generator/LevelContent.hpp"
#include "tools/level/generator/LevelPaths.hpp"
#include "tools/level/generator/LevelTuning.hpp"

namespace Skyvane::LevelTool {

using nlohmann::ordered_json;
using namespace LevelJson;

int PlaceCollectibles(const LevelTuning& tuning, const LevelPaths& paths, const std::vector<PlannedGate>& gates,
                      LevelContent& content) {
    const LevelPathTable& path = paths.path();
    struct Spot {
        float s, y;
    };
    std::vector<Spot> spots;
    // A climb's coin hangs 1.8 above the band's floor and a dive's 1.8 below its top, close to the
    // edge the gate makes the bird pass. A window's sits in the middle.
    auto bandSpot = [](const PlannedGate& g) {
        switch (g.kind) {
        case LevelGate::Kind::Climb: return g.low + 1.8f;
        case LevelGate::Kind::Dive: return g.high - 1.8f;
        default: return (g.low + g.high) * 0.5f;
        }
    };
    for (size_t i = 0; i < gates.size(); ++i) {
        spots.push_back({gates[i].s, bandSpot(gates[i])});
        if (i + 1 < gates.size())
            spots.push_back({(gates[i].s + gates[i + 1].s) * 0.5f, (bandSpot(gates[i]) + bandSpot(gates[i + 1])) * 0.5f});
    }
    std::vector<Spot> usable;
    for (const Spot& spot : spots)
        if (!paths.InClearing(spot.s, 6.0f)) usable.push_back(spot);
    // Capped at the usable spots, so no spot is used twice; with none left the loop below doesn't
    // run.
    int count = std::min<int>(tuning.collectibles, static_cast<int>(usable.size()));
    ordered_json params{{"radius", 0.55}, {"tube", 0.16}, {"segments", 16}, {"sides", 6}, {"color", Color({1.0f, 0.84f, 0.3f, 1})}};
    content.CountMesh("torus", params);
    for (int i = 0; i < count; ++i) {
        // First and last usable spots are both taken: 5 coins over 9 spots pick 0, 2, 4, 6, 8. A
        // single coin takes spot 0, as count - 1 would divide by zero.
        size_t pick = count == 1 ? 0 : static_cast<size_t>(std::lround(static_cast<float>(i) * static_cast<float>(usable.size() - 1) /
                                                                        static_cast<float>(count - 1)));
        const Spot& spot = usable[pick];
        glm::vec3 at = path.PointAt(spot.s);
        // The band decides the height; the path's own y is dropped.
        at.y = spot.y;
        ordered_json o = Object("Coin " + std::to_string(i + 1), at);
        o["tag"] = "Collect";
        o["rotation"] = Rotation(Heading(path.DirectionAt(spot.s, true)));
        ordered_json renderer = Renderer("torus", params);
        renderer["material"] = {{"name", "Coin"}, {"color", {1, 1, 1, 1}}, {"emission", {0.55, 0.4, 0.08, 1}}, {"smoothness", 0.8}};
        o["components"] = ordered_json::array({{{"type", "CollectibleView"}, {"Amount", 1}, {"Icon", "coin"}},
                                               renderer,
                                               {{"type", "SphereCollider"}, {"radius", 0.75}, {"isTrigger", true}},
                                               {{"type", "Spinner"}, {"DegreesPerSecond", 140}}});
        content.collectibles.push_back(o);
    }
    return count;
}

}  // namespace Skyvane::LevelTool
