// BirdMesh: the birds' low-poly model, one colour set per skin, and the "bird" kind of mesh that scene files ask for.
// BirdMesh::Register() at start-up; then {"mesh":"bird","params":{"body":[...],"wing":[...]}} builds it by colours.
#pragma once
#include <glm/vec4.hpp>

#include "engine/render/Mesh.hpp"

namespace Skyvane {

// Colours of the bird mesh's parts (one set per skin).
struct BirdColors {
    glm::vec4 body{0.95f, 0.75f, 0.2f, 1};
    glm::vec4 belly{1.0f, 0.92f, 0.7f, 1};
    glm::vec4 wing{0.9f, 0.55f, 0.15f, 1};
    glm::vec4 tail{0.85f, 0.45f, 0.1f, 1};
    glm::vec4 beak{1.0f, 0.55f, 0.1f, 1};
    glm::vec4 eye{0.08f, 0.08f, 0.12f, 1};
    glm::vec4 legs{1.0f, 0.6f, 0.2f, 1};
};

// The bird's bone names, in bone order.
struct BirdBones {
    static constexpr const char* Body = "Body";
    static constexpr const char* Head = "Head";
    static constexpr const char* WingL = "WingL";
    static constexpr const char* WingTipL = "WingTipL";
    static constexpr const char* WingR = "WingR";
    static constexpr const char* WingTipR = "WingTipR";
    static constexpr const char* Tail = "Tail";
    static constexpr const char* Legs = "Legs";
};

class BirdMesh {
public:
    // A low-poly bird about 1 unit long, facing +Z, wings along X, with bones (see BirdBones) so the
    // animation can move its parts. Bone pivots are the joints (shoulders, neck, tail root, hips).
    static Engine::Mesh Build(const BirdColors& colors = BirdColors{});
    // Makes "bird" a mesh kind of the MeshLibrary, its parameters the colours by part name.
    static void Register();
};

}  // namespace Skyvane
