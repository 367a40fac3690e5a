// GlShadowMap: the sun's depth texture and the light matrix fitted around the camera's near view.
// Fit(camera, sun) once a frame, then Begin() to draw casters into it; the lit shader samples texture().
#pragma once
#include <glm/mat4x4.hpp>

#include "engine/render/Mesh.hpp"
#include "engine/render/RenderFrame.hpp"
#include "engine/render/gl/Gl.hpp"

namespace Skyvane::Engine::Gl {

class GlShadowMap {
public:
    explicit GlShadowMap(int size);
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Places the light's box around the part of the camera's view within the sun's shadow distance,
    // snapped to whole texels so shadow edges do not crawl as the camera moves.
    void Fit(const CameraState& camera, const SunState& sun);
    // Whether a caster with these world bounds can throw a shadow into the fitted box.
    bool Touches(const Bounds& bounds) const;
    // Binds the framebuffer and clears depth; the caller draws casters, then binds its own target.
    void Begin();

    GLuint texture() const { return depth_; }
    int size() const { return size_; }
    const glm::mat4& lightViewProj() const { return viewProj_; }
    // World size of one texel, for the normal-offset bias.
    float texelWorldSize() const { return texelWorld_; }

private:
    int size_;
    GLuint framebuffer_ = 0, depth_ = 0;
    glm::mat4 view_{1.0f}, viewProj_{1.0f};
    float radius_ = 1.0f, depthRange_ = 1.0f, texelWorld_ = 0.01f;
};

}  // namespace Skyvane::Engine::Gl
