// GlSky: the sky gradient with the sun's glow, drawn as a dome of directions around the camera on the far plane.
// GlSky sky; after the opaque scene, sky.Draw(program, frame) fills every pixel left at the cleared depth,
// so the colour needs no clear.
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

    // Draws the dome with the "Sky" program, depth tested, writing no depth; leaves blending and culling off.
    void Draw(GlProgram& program, const RenderFrame& frame);

private:
    GLuint _vao = 0, _vertexBuffer = 0, _indexBuffer = 0;
    GLsizei _indexCount = 0;
};

}  // namespace Skyvane::Engine::Gl
