// Scenery: the decoration of a level, scattered on the ground round its paths, far more of it near the path than
// out by the edges, and none on the paths, the gates or the landing place. The meadows get trees, bushes and
// stones; the canyon walls of layered rock either side, mesas on the skyline, spires, shrubs and stones.
// Scenery(palette, paths, ground, random, content).PlaceMeadow() adds them to content.scenery.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>

namespace Skyvane::LevelTool {

class LevelGround;
class LevelRandom;
struct LevelContent;
struct LevelPaths;
struct WorldPalette;

class Scenery {
public:
    Scenery(const WorldPalette& palette, const LevelPaths& paths, const LevelGround& ground, LevelRandom& random,
            LevelContent& content);

    void PlaceMeadow();
    void PlaceCanyon();

private:
    using ordered_json = nlohmann::ordered_json;
    // Whether (x, z) is at least `gap` away from both paths and clear of the gates and the landing place.
    bool Clear(float x, float z, float gap) const;
    // A point of the ground near the path: far more often close to it than out by the edges.
    bool ScatterPoint(float minGap, float spread, glm::vec3& out);
    // One decoration object drawn with a MeshLibrary mesh.
    void Decor(const std::string& name, const std::string& kind, const ordered_json& params, const glm::vec3& at,
               const glm::quat& rotation, const glm::vec3& scale, bool shadows = true);
    // A random turn about the up axis.
    glm::quat Spin();

    const WorldPalette& _palette;
    const LevelPaths& _paths;
    const LevelGround& _ground;
    LevelRandom& _rng;
    LevelContent& _content;
};

}  // namespace Skyvane::LevelTool
