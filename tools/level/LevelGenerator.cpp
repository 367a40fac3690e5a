/*
 * Turns a recipe into a scene and its summary by chaining the generator parts. The ground and the
 * bots' line are built on the paths, and the gates are planned from all three. Obstacles,
 * collectibles and scenery then add to one shared LevelContent, which the scene assembly reads
 * last. The summary is filled along the way from the same results.
 */
#include "tools/level/LevelGenerator.hpp"

#include <stdexcept>

#include "tools/level/generator/BotEnvelope.hpp"
#include "tools/level/generator/Collectibles.hpp"
#include "tools/level/generator/GatePlanner.hpp"
#include "tools/level/generator/LevelContent.hpp"
#include "tools/level/generator/LevelGround.hpp"
#include "tools/level/generator/LevelPaths.hpp"
#include "tools/level/generator/LevelRandom.hpp"
#include "tools/level/generator/LevelTuning.hpp"
#include "tools/level/generator/Obstacles.hpp"
#include "tools/level/generator/SceneAssembly.hpp"
#include "tools/level/generator/Scenery.hpp"
#include "tools/level/generator/WorldPalette.hpp"

namespace Skyvane::LevelTool {

// One random sequence runs through the parts in this order (path, gates, obstacles, scenery), so a recipe always
// gives the same file: a part that draws more or fewer numbers changes every part after it.
GeneratedLevel LevelGenerator::Generate(const LevelRecipe& recipe) {
    if (recipe.world < 0 || recipe.world >= WorldCount)
        throw std::invalid_argument("world " + std::to_string(recipe.world) + " does not exist (0 meadows, 1 canyon)");
    if (recipe.index < 0) throw std::invalid_argument("the level index starts at 0");
    LevelRandom random(recipe.seed);
    const WorldPalette& palette = WorldPalette::For(recipe.world);
    const LevelTuning tuning = LevelTuning::For(recipe);
    const LevelPaths paths = LevelPaths::Draw(recipe, tuning, palette, random);
    const LevelGround ground(recipe, palette, paths);
    const BotEnvelope bots(paths);
    const std::vector<PlannedGate> gates = GatePlanner(recipe, tuning, paths, ground, bots, random).Plan();

    LevelContent content;
    content.CountMesh("terrain", ground.params());
    GeneratedLevel level;
    LevelSummary& summary = level.summary;
    summary.gates = Obstacles(recipe, palette, paths, ground, random, content).Build(gates);
    summary.collectibles = PlaceCollectibles(tuning, paths, gates, content);
    Scenery scenery(palette, paths, ground, random, content);
    // The check on entry leaves only worlds 0 and 1, so the else means the canyon; a third world
    // needs its own branch here.
    if (recipe.world == 0) scenery.PlaceMeadow(); else scenery.PlaceCanyon();
    summary.scenery = static_cast<int>(content.scenery.size());
    // Has to come after the parts that fill content, or their objects would be absent from the
    // scene.
    level.scene = SceneAssembly(recipe, palette, paths, ground, content).Scene();

    summary.pathLength = paths.flightLength;
    summary.flightSeconds = summary.pathLength / BirdSpeed;
    summary.landingLength = paths.landingLength;
    summary.meshes = static_cast<int>(content.meshes.size());
    return level;
}

// World 1, index 4 gives 2000 + 68 + 3 = 2071. The two worlds do not share seeds, because 1000 is
// no multiple of 17.
uint32_t LevelGenerator::DefaultSeed(int world, int index) {
    return static_cast<uint32_t>(1000 * (world + 1) + 17 * index + 3);
}

// Unlike Generate, this does not throw for an unknown world: 2 gives "world 2".
std::string LevelGenerator::WorldName(int world) {
    switch (world) {
    case 0: return "meadows";
    case 1: return "canyon";
    default: return "world " + std::to_string(world);
    }
}

}  // namespace Skyvane::LevelTool
