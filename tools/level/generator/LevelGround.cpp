/*
 * Sizes one terrain mesh to the flight path and landing spot plus wide margins, builds it through
 * MeshLibrary and indexes it for height queries. The stored parameters, mesh and centre belong
 * together: the column index uses the same mesh moved to the same centre, so measured heights
 * match the terrain placed there.
 */
#include "tools/level/generator/LevelGround.hpp"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshLibrary.hpp"
#include "tools/level/LevelGenerator.hpp"
#include "tools/level/LevelJson.hpp"
#include "tools/level/generator/LevelPaths.hpp"
#include "tools/level/generator/WorldPalette.hpp"

namespace Skyvane::LevelTool {
namespace {

using nlohmann::ordered_json;
using namespace LevelJson;

// Side of a terrain grid cell in world units; the terrain is a whole number of these each way.
constexpr float kTerrainCell = 8.0f;

}  // namespace

LevelGround::LevelGround(const LevelRecipe& recipe, const WorldPalette& palette, const LevelPaths& paths)
    : _base(palette.groundBase) {
    const LevelPathTable& path = paths.path();
    const glm::vec3& landingSpot = paths.landingSpot;
    glm::vec2 lo(1e9f), hi(-1e9f);
    // Steps of 4 may stop just short of the path's end, which the margins below amply cover.
    for (float s = 0.0f; s <= path.length(); s += 4.0f) {
        glm::vec3 p = path.PointAt(s);
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    lo = glm::min(lo, glm::vec2(landingSpot.x, landingSpot.z));
    hi = glm::max(hi, glm::vec2(landingSpot.x, landingSpot.z));
    lo -= glm::vec2(150.0f, 130.0f);
    hi += glm::vec2(150.0f, 170.0f);
    // Rounding up never cuts the margins: a span of 301 takes 38 cells, 304 wide. The centre stays
    // in the middle of the unrounded span.
    int cellsX = static_cast<int>(std::ceil((hi.x - lo.x) / kTerrainCell));
    int cellsZ = static_cast<int>(std::ceil((hi.y - lo.y) / kTerrainCell));
    float width = static_cast<float>(cellsX) * kTerrainCell, depth = static_cast<float>(cellsZ) * kTerrainCell;
    _centre = glm::vec3((lo.x + hi.x) * 0.5f, palette.groundBase, (lo.y + hi.y) * 0.5f);
    // The flattened patch is given relative to the terrain's centre and base height, so _centre
    // has to be set first. With an amplitude of 8, landingGround lies 2 above the base and the
    // patch's height is 2.
    _params = ordered_json{
        {"width", Round(width)}, {"depth", Round(depth)}, {"cells", {cellsX, cellsZ}},
        {"amplitude", Round(palette.amplitude)}, {"featureSize", Round(palette.featureSize)}, {"octaves", 3},
        {"seed", recipe.seed % 100000u + 7u}, {"low", Color(palette.low)}, {"high", Color(palette.high)},
        {"steep", Color(palette.steep)}, {"peak", Color(palette.high)}, {"peakLine", Round(palette.amplitude * 4.0f)},
        {"flatten", ordered_json::array({ordered_json{
            {"center", {Round(landingSpot.x - _centre.x), Round(landingSpot.z - _centre.z)}},
            {"radius", 18}, {"height", Round(paths.landingGround - palette.groundBase)}}})}};
    _mesh = Engine::MeshLibrary::Get("terrain", _params);
    _columns = std::make_unique<MeshColumns>(*_mesh, glm::translate(glm::mat4(1.0f), _centre), 8.0f);
    // This bound is what gates use to keep a dive's band clear of the hills.
    _high = palette.groundBase + palette.amplitude;
}

}  // namespace Skyvane::LevelTool
