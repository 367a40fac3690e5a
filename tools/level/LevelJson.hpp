// LevelJson: small builders for the level generator's scene JSON (vectors, objects, renderers, colliders).
// Numbers are rounded to millimetres so generated files stay small and diff well.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/Mesh.hpp"

namespace Skyvane::LevelTool::LevelJson {

using nlohmann::ordered_json;

// A number rounded to `digits` decimals.
double Round(float value, int digits = 3);
ordered_json Vec(const glm::vec3& v);
ordered_json Color(const glm::vec4& c);
// Quaternions are written [x, y, z, w], as the scene loader reads them.
ordered_json Rotation(const glm::quat& q);
// The turn about the world's up axis that makes +Z point along the horizontal part of `direction`.
glm::quat Heading(const glm::vec3& direction);

// {"name": name, "position": [..]} plus "id" when given.
ordered_json Object(const std::string& name, const glm::vec3& position, const std::string& id = "");
// {"ref": id}
ordered_json Ref(const std::string& id);
// A MeshRenderer component for a MeshLibrary kind with its parameters.
ordered_json Renderer(const std::string& kind, const ordered_json& params, bool castShadows = true);
// A MeshCollider with the triangles of `mesh` (shared corners merged), in the mesh's own frame. `keep`, when set,
// chooses the triangles by their centre.
ordered_json MeshCollider(const Engine::Mesh& mesh, bool trigger,
                          const std::function<bool(const glm::vec3& centre)>& keep = nullptr);
// A child object "<name> solid" with the same shape as a deadly trigger, solid and untagged, so a crashed bird
// falling under the physics comes to rest on it. Flying birds are kinematic and never meet it; only the trigger kills.
ordered_json SolidTwin(const std::string& name, ordered_json collider);

// The file's text: objects one field per line, short arrays of numbers on one line and long ones wrapped, so a
// level of many thousand collider corners stays small and readable.
std::string Pretty(const ordered_json& json);

}  // namespace Skyvane::LevelTool::LevelJson
