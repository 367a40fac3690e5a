// Obstacles: the deadly shapes that make each planned gate, each placed so it leaves exactly its gate's band
// free: in the meadows a stack of rocks to climb over and a rock arch to dive under, in the canyon a pillar with
// others beside it and an arch or a bridge of rock; a window gate has one of each. Every one is a trigger tagged
// Death with a solid twin for a crashed bird to rest on.
// Obstacles(recipe, palette, paths, ground, random, content).Build(gates) adds them to content.obstacles.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/Mesh.hpp"
#include "tools/level/LevelGenerator.hpp"
#include "tools/level/generator/LevelGeometry.hpp"

namespace Skyvane::LevelTool {

class LevelGround;
class LevelRandom;
struct LevelContent;
struct LevelPaths;
struct PlannedGate;
struct WorldPalette;

class Obstacles {
public:
    Obstacles(const LevelRecipe& recipe, const WorldPalette& palette, const LevelPaths& paths, const LevelGround& ground,
              LevelRandom& random, LevelContent& content);

    // Builds every gate's obstacles, named "Gate N ..."; returns the gates as the level's summary reports them.
    std::vector<LevelGate> Build(const std::vector<PlannedGate>& gates);

private:
    using ordered_json = nlohmann::ordered_json;
    // One placed mesh: where it stands, so its span over the bird's line can be measured.
    struct Placed {
        std::shared_ptr<const Engine::Mesh> mesh;
        glm::mat4 model;
    };

    // A stack of dark rocks on the ground whose top is exactly `top` along the bird's line.
    void RockStack(ordered_json& out, float s, float top, const std::string& name);
    // An arch across the path standing on the ground: its underside on the bird's line is `bottom`, its top at
    // least `top`.
    void Arch(ordered_json& out, float s, float bottom, float top, const std::string& name, const glm::vec4& color);
    // A six-sided dark pillar on the bird's line whose flat top is `top`, with shorter or taller ones beside it.
    void Pillars(ordered_json& out, float s, float top, const std::string& name);
    // A slab of rock across the canyon: its underside is `bottom` and its top at least `top`.
    void Bridge(ordered_json& out, float s, float bottom, float top, const std::string& name);

    // The deadly object of a placed mesh, with its solid twin.
    ordered_json Obstacle(const std::string& name, const Placed& placed, const std::string& kind, const ordered_json& params,
                          const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
    // The highest and lowest points of a placed mesh over the bird's line near distance s.
    ColumnSpan SpanNear(const Placed& placed, float s, float reach) const;
    std::shared_ptr<const Engine::Mesh> Mesh(const std::string& kind, const ordered_json& params);
    static glm::mat4 Model(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);

    const LevelRecipe& _recipe;
    const WorldPalette& _palette;
    const LevelPaths& _paths;
    const LevelGround& _ground;
    LevelRandom& _rng;
    LevelContent& _content;
};

}  // namespace Skyvane::LevelTool
