// GlShadowMap: the sun's depth map in two layers. The scenery that stays put is drawn into a static layer only
// when it or the light's box changes; each frame the map the lit shader samples is that layer plus the moving
// casters (characters, spinning props), restored from the static layer only where last frame's moving casters were.
// Per frame: Fit(camera, sun, slab), then if the static layer is stale BeginStatic() and draw it, then
// BeginFrame() and draw the moving casters, calling MarkMoving() for each.
#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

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

    // Keeps the light's box while the part of the camera's view within the sun's shadow distance, cut to the
    // heights where shadows can fall (lowY..highY), stays inside it. Otherwise fits a new box around that part
    // with room ahead along the view, so the box lasts a while as the camera flies on. True when the box moved.
    bool Fit(const CameraState& camera, const SunState& sun, float lowY, float highY);
    // Whether a caster with these world bounds can throw a shadow into the box.
    bool Touches(const Bounds& bounds) const;
    // Binds the static layer and clears it; the caller draws the scenery that stays put.
    void BeginStatic();
    // Makes the sampled map equal to the static layer again (all of it after the static layer was redrawn,
    // else where moving casters were drawn last frame) and binds it for this frame's moving casters.
    void BeginFrame(bool staticRedrawn);
    // Notes that a moving caster with these world bounds is drawn into this frame's map.
    void MarkMoving(const Bounds& bounds);

    GLuint texture() const { return _depth; }
    int size() const { return _size; }
    const glm::mat4& lightViewProj() const { return _viewProj; }
    // World size of one texel, for the normal-offset bias.
    float texelWorldSize() const { return _texelWorld; }
    // How many times the box has been fitted anew.
    int fits() const { return _fits; }

private:
    // Texel rectangle [x0, x1) x [y0, y1); empty when x1 <= x0.
    struct TexelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    void Copy(const TexelRect& rect);
    // Moving casters rarely overlap (characters, props on a path): each is restored on its own, up to this many.
    static constexpr size_t MaxMovingRects = 24;
    int _size;
    GLuint _depth = 0, _static = 0;
    GLuint _framebuffer = 0, _staticFramebuffer = 0;
    glm::mat4 _view{1.0f}, _viewProj{1.0f};
    glm::vec3 _sunDirection{0.0f};
    glm::vec2 _centre{0.0f};            // of the box, light space
    float _halfSize = 0.0f, _nearZ = 0.0f, _farZ = 0.0f;
    float _texelWorld = 0.01f;
    bool _fitted = false;
    int _fits = 0;
    std::vector<TexelRect> _moving;     // where this frame's (until BeginFrame: last frame's) moving casters are
};

}  // namespace Skyvane::Engine::Gl
