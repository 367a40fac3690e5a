/*
 * Gathers the sun and all particles as quads in one vertex buffer, in the order sun,
 * alpha-blended, additive. The three quad counts double as offsets into that order, so Upload has
 * to run before DrawSun and Draw in a frame. Every quad uses the same index pattern, so the index
 * buffer is rewritten only when it has to grow. Both draw methods leave depth writes and face
 * culling off when they draw, so whatever is drawn next has to set its own state.
 */
#include "engine/render/gl/GlParticles.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>

namespace Skyvane::Engine::Gl {
namespace {

// 40 bytes a vertex. Corner and size travel together as one three-float attribute, which puts the
// colour at byte 24.
constexpr GLsizei FloatsPerVertex = 10;   // centre xyz, corner xy, size, colour rgba
// The sun's disc reaches about two degrees from its centre.
constexpr float SunDiscRadians = 0.03464f;

}  // namespace

GlParticles::GlParticles() {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    const GLsizei stride = FloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Bound while the vertex array is, so the array remembers it; Upload relies on this when it
    // fills the index buffer without binding it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBindVertexArray(0);
}

GlParticles::~GlParticles() {
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteVertexArrays(1, &_vao);
}

// The four vertices share the centre, size and colour and differ only in the corner signs. Their
// order around the quad must match the index pattern 0 1 2, 0 2 3 in Upload.
void GlParticles::AddQuad(const ParticleQuad& q) {
    static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners)
        _vertices.insert(_vertices.end(), {q.position.x, q.position.y, q.position.z, c[0], c[1], q.size, q.color.r, q.color.g,
                                           q.color.b, q.color.a});
}

int GlParticles::Upload(const RenderFrame& frame) {
    _vertices.clear();
    // Reset before the early return, so that a frame without a valid camera draws nothing instead
    // of last frame's quads.
    _sunQuads = _alphaQuads = _additiveQuads = 0;
    if (!frame.camera.valid) return 0;
    const glm::vec3 toSun = -glm::normalize(frame.sun.direction);
    if (frame.camera.clearToSky && glm::dot(toSun, frame.camera.forward) > 0.0f) {
        // A soft dot twice as bright as the disc, so its inner part saturates and its rim fades. Just short
        // of the far plane, so the depth test keeps it behind everything but the sky.
        float distance = frame.camera.farClip * 0.999f;
        // The size grows with the distance, so the disc covers the same angle whatever the far
        // plane: a far plane of 1000 gives a size of about 69.
        AddQuad(ParticleQuad{frame.camera.position + toSun * distance, 2.0f * distance * std::tan(SunDiscRadians),
                             glm::vec4(frame.sun.color * 1.6f, 1.0f)});
        _sunQuads = 1;
    }
    // Alpha-blended puffs first, then additive sparks.
    for (int pass = 0; pass < 2; ++pass)
        for (const ParticleBatch& b : frame.particles) {
            // Two passes over the batches keep each kind contiguous, so one draw call can cover
            // it.
            if (b.additive != (pass == 1)) continue;
            for (const ParticleQuad& q : b.quads) AddQuad(q);
            (pass == 0 ? _alphaQuads : _additiveQuads) += b.quads.size();
        }
    // The sun counts here: a frame with nothing but the sun still uploads its quad, though the
    // return value is 0.
    const size_t quads = _sunQuads + _alphaQuads + _additiveQuads;
    if (quads == 0) return 0;
    glBindVertexArray(_vao);
    // Capacity starts at 0, so the first upload with any quads fills it, for at least 1024 quads.
    if (_indexCapacity < quads) {
        _indexCapacity = std::max<size_t>(quads, 1024);
        std::vector<uint32_t> indices;
        indices.reserve(_indexCapacity * 6);
        // Quad 2, for example, gets 8 9 10 and 8 10 11.
        for (uint32_t q = 0; q < _indexCapacity; ++q)
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    }
    // New storage every frame: the driver may still be reading last frame's.
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(float)), _vertices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
    return static_cast<int>(_alphaQuads + _additiveQuads);
}

void GlParticles::Bind(GlProgram& program, const RenderFrame& frame) {
    const glm::mat4& v = frame.camera.view;
    program.Use();
    program.Set("uViewProj", frame.camera.projection * frame.camera.view);
    // The rows of the view matrix's rotation are the camera's axes in world space. glm indexes by
    // column first, so a row is picked out across the columns.
    program.Set("uCameraRight", glm::vec3(v[0][0], v[1][0], v[2][0]));
    program.Set("uCameraUp", glm::vec3(v[0][1], v[1][1], v[2][1]));
    glBindVertexArray(_vao);
    glDisable(GL_CULL_FACE);
    // Translucent quads must not hide each other through the depth buffer; testing against the
    // scene's depth still works.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
}

int GlParticles::DrawSun(GlProgram& program, const RenderFrame& frame) {
    if (_sunQuads == 0) return 0;
    Bind(program, frame);
    glEnable(GL_DEPTH_TEST);
    program.Set("uAdditive", 1);
    glBlendFunc(GL_ONE, GL_ONE);
    // The sun, when present, is quad 0, so its six indices start at offset zero.
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glDisable(GL_BLEND);
    return 1;
}

int GlParticles::Draw(GlProgram& program, const RenderFrame& frame) {
    if (_alphaQuads + _additiveQuads == 0) return 0;
    Bind(program, frame);
    glEnable(GL_DEPTH_TEST);
    int draws = 0;
    // GL wants a byte offset: quad 3 starts at 3 * 6 * 4 = 72.
    auto offset = [](size_t quad) { return reinterpret_cast<void*>(quad * 6 * sizeof(uint32_t)); };
    if (_alphaQuads > 0) {
        program.Set("uAdditive", 0);
        // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
        // colour factors would leave 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_alphaQuads * 6), GL_UNSIGNED_INT, offset(_sunQuads));
        ++draws;
    }
    if (_additiveQuads > 0) {
        program.Set("uAdditive", 1);
        // A plain sum, so the order of the sparks doesn't matter.
        glBlendFunc(GL_ONE, GL_ONE);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_additiveQuads * 6), GL_UNSIGNED_INT, offset(_sunQuads + _alphaQuads));
        ++draws;
    }
    return draws;
}

}  // namespace Skyvane::Engine::Gl
