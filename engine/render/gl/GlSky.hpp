// GlSky: the sky gradient with the sun's glow, drawn as a dome of directions around the camera before the scene.
// GlSky sky; sky.Draw(program, frame) covers the whole target (no depth test), so the colour needs no clear.
#pragma once
#include "engine/render/RenderFrame.hpp"
#include "engine/render/gl/Gl.hpp"
#include "engine/render/gl/GlProgram.hpp"

namespace Skyvane::Engine::Gl {

class GlSky {
public:
    GlSky();
    ~GlSky();
    GlSky(const GlSky&) = delete;
    GlSky& operator=(const GlSky&) = delete;

    // Draws the dome with the "Sky" program; leaves depth test, depth writes and blending off.
    void Draw(GlProgram& program, const RenderFrame& frame);

private:
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace Skyvane::Engine::Gl
