// SceneAssembly: the level's scene file from the generator's parts, objects in this order: the Level (Game,
// SceneData, AnimationInfo), the cameras and the landing camera's track, the flight and landing paths, sun and
// sky, the ground (deadly near the paths) and the floor under it, the start's perch, then the Obstacles,
// Collectibles and Scenery groups. SceneAssembly(recipe, palette, paths, ground, content).Scene().
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/spline/BezierCurve.hpp"

namespace Skyvane::LevelTool {

class LevelGround;
struct LevelContent;
struct LevelPaths;
struct LevelRecipe;
struct WorldPalette;

class SceneAssembly {
public:
    SceneAssembly(const LevelRecipe& recipe, const WorldPalette& palette, const LevelPaths& paths,
                  const LevelGround& ground, LevelContent& content);

    // The whole scene: {"comment": how it was made, "objects": [...]}.
    nlohmann::ordered_json Scene();

private:
    using ordered_json = nlohmann::ordered_json;
    void AddLevel();
    void AddCameras();
    void AddPaths();
    void AddSunAndSky();
    void AddGround();
    void AddPerch();
    void AddGroups();
    // A spline's object with its end points as children, each with its handles in its own frame.
    static ordered_json SplineObject(const std::string& id, const std::string& name, const Engine::BezierCurve& curve,
                                     ordered_json extraComponents);

    const LevelRecipe& _recipe;
    const WorldPalette& _palette;
    const LevelPaths& _paths;
    const LevelGround& _ground;
    LevelContent& _content;
    ordered_json _objects = ordered_json::array();
};

}  // namespace Skyvane::LevelTool
