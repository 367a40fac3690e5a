// GlParticles: camera-facing soft dots for the frame's particle systems, and the sun's disc drawn the same way.
// Upload(frame) once a frame (one buffer for all), then DrawSun() after the sky and Draw() after the scene.
#pragma once
#include <vector>

#include "engine/render/RenderFrame.hpp"
#include "engine/render/gl/Gl.hpp"
#include "engine/render/gl/GlProgram.hpp"

namespace Skyvane::Engine::Gl {

class GlParticles {
public:
    GlParticles();
    ~GlParticles();
    GlParticles(const GlParticles&) = delete;
    GlParticles& operator=(const GlParticles&) = delete;

    // Fills the vertex buffer: the sun's disc when it is in front of the camera, then alpha-blended
    // puffs, then additive sparks. Returns the number of particles (the sun not counted).
    int Upload(const RenderFrame& frame);
    // Adds the sun's disc over the sky, behind everything else; returns the draw calls made.
    int DrawSun(GlProgram& program, const RenderFrame& frame);
    // Draws the particles depth-tested against the scene without writing depth; returns the draw calls made.
    int Draw(GlProgram& program, const RenderFrame& frame);

private:
    void AddQuad(const ParticleQuad& q);
    void Bind(GlProgram& program, const RenderFrame& frame);
    GLuint _vao = 0, _vertexBuffer = 0, _indexBuffer = 0;
    size_t _indexCapacity = 0;
    std::vector<float> _vertices;
    size_t _sunQuads = 0, _alphaQuads = 0, _additiveQuads = 0;
};

}  // namespace Skyvane::Engine::Gl
