/*
 * Builds a unit sphere of view directions once, then draws it around the camera as the background.
 * The constructor stacks horizontal rings of vertices, joins neighbouring rings with triangles and
 * uploads both to static buffers; Draw then needs only state, uniforms and one indexed call.
 * Construction, drawing and destruction all need the GL context to be current.
 */
#include "engine/render/gl/GlSky.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace Skyvane::Engine::Gl {
namespace {

constexpr int Segments = 48;
// Above the horizon the gradient runs with the square root of the ray's height, so rings at heights
// (k / 16)^2 make it linear in between; below, it is linear down to a quarter and flat after that.
constexpr int RingsAbove = 16;

// Returns 19 heights from the bottom pole to the top one. The constructor joins each to the next,
// so they must stay in order. Squaring packs rings near the horizon: k = 1 gives 1/256, k = 8
// gives 0.25, k = 16 gives 1.
std::vector<float> RingHeights() {
    std::vector<float> heights = {-1.0f, -0.25f};
    for (int k = 0; k <= RingsAbove; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(RingsAbove);
        heights.push_back(t * t);
    }
    return heights;
}

}  // namespace

GlSky::GlSky() {
    const std::vector<float> heights = RingHeights();
    std::vector<glm::vec3> directions;
    directions.reserve(heights.size() * Segments);
    for (float y : heights) {
        // Keeps each vertex at unit length: y = -0.25 gives about 0.968. At the poles it is 0, so
        // all 48 vertices of that ring coincide.
        float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
        for (int s = 0; s < Segments; ++s) {
            float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(Segments);
            directions.emplace_back(r * std::cos(a), y, r * std::sin(a));
        }
    }
    std::vector<uint16_t> indices;
    for (size_t ring = 0; ring + 1 < heights.size(); ++ring)
        for (int s = 0; s < Segments; ++s) {
            // The modulo closes the ring: after segment 47 comes 48, which wraps to 0. The 19 * 48
            // = 912 vertices fit 16-bit indices.
            auto at = [&](size_t k, int seg) { return static_cast<uint16_t>(k * Segments + static_cast<size_t>(seg % Segments)); };
            uint16_t a = at(ring, s), b = at(ring, s + 1), c = at(ring + 1, s + 1), d = at(ring + 1, s);
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    _indexCount = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(glm::vec3)), directions.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    // The vertex array records this binding, so it must still be bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

GlSky::~GlSky() {
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteVertexArrays(1, &_vao);
}

void GlSky::Draw(GlProgram& program, const RenderFrame& frame) {
    const Environment& env = frame.environment;
    glEnable(GL_DEPTH_TEST);
    // With a strict less, the dome would fail against the cleared depth, which equals its own.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program.Use();
    program.Set("uViewProj", frame.camera.projection * frame.camera.view);
    program.Set("uCameraPosition", frame.camera.position);
    // Any radius between the clip planes will do: the shader puts the dome on the far plane.
    program.Set("uRadius", (frame.camera.nearClip + frame.camera.farClip) * 0.5f);
    program.Set("uSkyTop", glm::vec3(env.skyTop));
    program.Set("uSkyHorizon", glm::vec3(env.skyHorizon));
    program.Set("uSkyGround", glm::vec3(env.skyGround));
    program.Set("uSunDirection", glm::normalize(frame.sun.direction));
    program.Set("uSunColor", frame.sun.color);
    glBindVertexArray(_vao);
    glDrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace Skyvane::Engine::Gl
