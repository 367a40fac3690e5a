// The bird: body, head, beak, eyes, two-piece wings, tail and legs, each part bound to a bone.
#include "game/art/BirdMesh.hpp"

#include <glm/geometric.hpp>

#include "engine/assets/FieldReader.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshLibrary.hpp"

namespace Skyvane {
namespace {

using Engine::Mesh;
using Engine::MeshBuilder;

// Each value is an index into the bones list in Build, used both as a parent index and as the bone
// of a vertex, so the two orders must stay the same.
enum BoneIndex : uint8_t { Body, Head, WingL, WingTipL, WingR, WingTipR, Tail, Legs };

// One wing panel from x0 to x1 (signed side), leading edge z at root/tip, trailing edge z at root/tip.
void WingPanel(Mesh& m, float side, float x0, float x1, float lead0, float lead1, float trail0, float trail1, float y0, float y1,
               float thick0, float thick1, const glm::vec4& color, uint8_t bone) {
    // The bits of k pick the corner: 1 outer, 2 top, 4 leading. For the left inner panel, k = 5 is
    // outer, bottom, leading: x = 0.5 * -1 = -0.5, y = 0.12 - 0.02 = 0.1, z = 0.14.
    glm::vec3 c[8];
    for (int k = 0; k < 8; ++k) {
        bool outer = (k & 1) != 0, top = (k & 2) != 0, lead = (k & 4) != 0;
        float x = (outer ? x1 : x0) * side;
        float y = (outer ? y1 : y0) + (top ? 0.5f : -0.5f) * (outer ? thick1 : thick0);
        float z = lead ? (outer ? lead1 : lead0) : (outer ? trail1 : trail0);
        c[k] = glm::vec3(x, y, z);
    }
    MeshBuilder::AddHexahedron(m, c, color, bone);
}

}  // namespace

Mesh BirdMesh::Build(const BirdColors& colors) {
    Mesh m;
    m.name = "bird";
    // Pivots are in model space, not relative to the parent; BirdPose subtracts the parent's
    // pivot, so WingTipL rests 0.34 further out than WingL (-0.5 + 0.16). BirdPose also tells left
    // from right by the sign of pivot x.
    m.bones = {
        {BirdBones::Body, -1, {0.0f, 0.0f, 0.0f}},
        {BirdBones::Head, Body, {0.0f, 0.12f, 0.28f}},
        {BirdBones::WingL, Body, {-0.16f, 0.1f, 0.0f}},
        {BirdBones::WingTipL, WingL, {-0.5f, 0.12f, -0.01f}},
        {BirdBones::WingR, Body, {0.16f, 0.1f, 0.0f}},
        {BirdBones::WingTipR, WingR, {0.5f, 0.12f, -0.01f}},
        {BirdBones::Tail, Body, {0.0f, 0.04f, -0.36f}},
        {BirdBones::Legs, Body, {0.0f, -0.18f, 0.02f}},
    };

    // Body, with a pale belly on the faces below and in front.
    size_t bodyStart = m.vertices.size();
    MeshBuilder::AddEllipsoid(m, glm::vec3(0.0f), glm::vec3(0.3f, 0.28f, 0.48f), 1, colors.body, Body);
    // Takes the vertices three at a time as triangles and colours whole faces by their centre: y =
    // -0.1, z = 0.2 turns pale, while y = -0.1, z = -0.4 keeps the body colour. It must run before
    // the head is added, or head vertices would be tested too.
    for (size_t v = bodyStart; v + 2 < m.vertices.size(); v += 3) {
        glm::vec3 centre = (m.vertices[v].position + m.vertices[v + 1].position + m.vertices[v + 2].position) / 3.0f;
        if (centre.y < -0.06f && centre.z > -0.3f)
            for (size_t i = v; i < v + 3; ++i) m.vertices[i].color = colors.belly;
    }
    // Follows the belly pass, which assigns whole colours and would overwrite an earlier change of
    // shade.
    MeshBuilder::VaryShade(m, bodyStart, 0.05f, 17);

    // Head, beak and eyes move with the head bone.
    MeshBuilder::AddEllipsoid(m, glm::vec3(0.0f, 0.2f, 0.38f), glm::vec3(0.2f), 1, colors.body, Head);
    {
        // The centre lies inside the beak, so a face's midpoint minus it points outwards. For the
        // bottom face (i = 0) that is about (0, -0.047, 0.033), down and forward.
        glm::vec3 tip(0.0f, 0.15f, 0.76f), centre(0.0f, 0.17f, 0.58f);
        glm::vec3 b[4] = {{-0.065f, 0.11f, 0.54f}, {0.065f, 0.11f, 0.54f}, {0.065f, 0.22f, 0.54f}, {-0.065f, 0.22f, 0.54f}};
        for (int i = 0; i < 4; ++i) {
            glm::vec3 p = b[i], q = b[(i + 1) % 4];
            MeshBuilder::AddFacingTriangle(m, p, q, tip, (p + q + tip) / 3.0f - centre, colors.beak, Head);
        }
        // Two triangles sharing the edge b[0]-b[2] close the base, facing back.
        MeshBuilder::AddFacingTriangle(m, b[0], b[1], b[2], glm::vec3(0, 0, -1), colors.beak, Head);
        MeshBuilder::AddFacingTriangle(m, b[0], b[2], b[3], glm::vec3(0, 0, -1), colors.beak, Head);
    }
    for (float side : {-1.0f, 1.0f}) {
        MeshBuilder::AddEllipsoid(m, glm::vec3(0.12f * side, 0.26f, 0.5f), glm::vec3(0.065f), 1, glm::vec4(1.0f), Head);
        // Centred 0.04 further out and 0.03 further forward than the white, so it shows on the
        // outer front of the eye.
        MeshBuilder::AddEllipsoid(m, glm::vec3(0.16f * side, 0.27f, 0.53f), glm::vec3(0.038f), 0, colors.eye, Head);
    }

    // Wings: an inner panel on the shoulder bone and a swept-back tip on the tip bone.
    for (float side : {-1.0f, 1.0f}) {
        uint8_t inner = side < 0 ? WingL : WingR, tip = side < 0 ? WingTipL : WingTipR;
        WingPanel(m, side, 0.12f, 0.5f, 0.2f, 0.14f, -0.2f, -0.17f, 0.1f, 0.12f, 0.06f, 0.04f, colors.wing, inner);
        // The root values repeat the inner panel's outer ones (x 0.5, lead 0.14, trail -0.17, y
        // 0.12, thickness 0.04), so the panels meet without a step at rest; change both together.
        WingPanel(m, side, 0.5f, 0.86f, 0.14f, -0.04f, -0.17f, -0.2f, 0.12f, 0.13f, 0.04f, 0.02f, colors.wing, tip);
    }

    // Tail: a fan that widens backwards.
    {
        glm::vec3 c[8];
        // Same corner bits as a wing panel, with bit 1 for right: k = 0 is the left, bottom, back
        // corner (-0.24, 0.08, -0.78).
        for (int k = 0; k < 8; ++k) {
            bool right = (k & 1) != 0, top = (k & 2) != 0, front = (k & 4) != 0;
            float halfWidth = front ? 0.09f : 0.24f;
            float z = front ? -0.34f : -0.78f;
            float y = (front ? 0.04f : 0.1f) + (top ? 0.02f : -0.02f);
            c[k] = glm::vec3(right ? halfWidth : -halfWidth, y, z);
        }
        MeshBuilder::AddHexahedron(m, c, colors.tail, Tail);
    }

    // Legs with small feet.
    for (float side : {-1.0f, 1.0f}) {
        // Legs and feet share one bone, so BirdPose swings and stretches both sides together.
        MeshBuilder::AddBox(m, glm::vec3(0.08f * side, -0.3f, 0.02f), glm::vec3(0.04f, 0.2f, 0.04f), colors.legs, Legs);
        MeshBuilder::AddBox(m, glm::vec3(0.08f * side, -0.4f, 0.07f), glm::vec3(0.08f, 0.03f, 0.14f), colors.legs, Legs);
    }

    m.MarkChanged();
    return m;
}

void BirdMesh::Register() {
    Engine::MeshLibrary::AddKind("bird", [](Engine::FieldReader& f) {
        // Starts from the default colours; the field names below are the keys scene files use.
        BirdColors c;
        f("body", c.body);
        f("belly", c.belly);
        f("wing", c.wing);
        f("tail", c.tail);
        f("beak", c.beak);
        f("eye", c.eye);
        f("legs", c.legs);
        return Build(c);
    });
}

}  // namespace Skyvane
