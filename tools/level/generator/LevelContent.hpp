// LevelContent: what the level generator's parts place, gathered for the scene file: the objects of the
// Obstacles, Collectibles and Scenery groups, and every distinct mesh drawn (each one draw batch).
#pragma once
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace Skyvane::LevelTool {

struct LevelContent {
    nlohmann::ordered_json obstacles = nlohmann::ordered_json::array();
    nlohmann::ordered_json collectibles = nlohmann::ordered_json::array();
    nlohmann::ordered_json scenery = nlohmann::ordered_json::array();
    std::set<std::string> meshes;  // MeshLibrary kind + parameters

    void CountMesh(const std::string& kind, const nlohmann::ordered_json& params) { meshes.insert(kind + params.dump()); }
};

}  // namespace Skyvane::LevelTool
