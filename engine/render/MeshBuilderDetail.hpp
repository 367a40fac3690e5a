// MeshBuilderDetail: helpers shared by the MeshBuilder source files (not for use elsewhere).
// AddFacing adds a triangle turned so its front faces `outward`; Icosphere gives a unit sphere's points and faces.
#pragma once
#include <array>
#include <vector>

#include "engine/render/Mesh.hpp"

namespace Skyvane::Engine::MeshDetail {

void AddFacing(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& outward,
               const glm::vec4& color, uint8_t bone);
void Icosphere(int subdivisions, std::vector<glm::vec3>& points, std::vector<std::array<uint32_t, 3>>& faces);

}  // namespace Skyvane::Engine::MeshDetail

namespace Skyvane::Engine::MeshDetail {

// Multiplies the colour of each triangle from vertex `firstVertex` on by 1 ± amount, for a hand-painted look.
void VaryShade(Mesh& mesh, size_t firstVertex, float amount, uint32_t seed);

}  // namespace Skyvane::Engine::MeshDetail
