#include "engine/render/gl/GlShadowMap.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Skyvane::Engine::Gl {
namespace {
// How far towards the sun of what it shades a caster may stand (tall cliffs, arches).
constexpr float CasterReach = 120.0f;
// A new box is this much wider than the view it must hold, which leaves room to fly on before the next fit.
constexpr float Room = 1.5f;
// Box sizes are whole multiples of this (metres), so a new fit mostly keeps the texel size and shadow edges stay put.
constexpr float SizeStep = 4.0f;

GLuint MakeDepthTexture(int size, bool compare) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // 16 bits a texel: every lit pixel near the camera reads four of them, and half the bytes of a 24-bit map
    // (stored in 32) make those reads cheaper and the two maps half the memory. The box is a few hundred metres
    // deep, so a step is still well under a centimetre, finer than the normal offset of a lookup.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, compare ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, compare ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (compare) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    return texture;
}

GLuint MakeDepthFramebuffer(GLuint texture) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) throw GlError("shadow map framebuffer incomplete (status " + std::to_string(status) + ")");
    return framebuffer;
}

}  // namespace

GlShadowMap::GlShadowMap(int size) : _size(size) {
    _depth = MakeDepthTexture(size, true);
    _static = MakeDepthTexture(size, false);
    _framebuffer = MakeDepthFramebuffer(_depth);
    _staticFramebuffer = MakeDepthFramebuffer(_static);
}

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteFramebuffers(1, &_staticFramebuffer);
    glDeleteTextures(1, &_depth);
    glDeleteTextures(1, &_static);
}

bool GlShadowMap::Fit(const CameraState& camera, const SunState& sun, float lowY, float highY) {
    const float range = std::max(std::min(sun.shadowDistance, camera.farClip), camera.nearClip + 1.0f);
    const glm::mat4 sliceProj = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), camera.aspect, camera.nearClip, range);
    const glm::mat4 inv = glm::inverse(sliceProj * camera.view);
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        glm::vec4 p = inv * glm::vec4((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        corners[static_cast<size_t>(i)] = glm::vec3(p) / p.w;
    }
    // The slice cut to the heights where shadows can fall: its corners inside, and where its edges cross.
    std::array<glm::vec3, 8 + 24> points;
    size_t count = 0;
    if (lowY <= highY) {
        for (const glm::vec3& c : corners)
            if (c.y >= lowY && c.y <= highY) points[count++] = c;
        for (int i = 0; i < 8; ++i)
            for (int bit = 1; bit < 8; bit <<= 1) {
                if (i & bit) continue;
                const glm::vec3 a = corners[static_cast<size_t>(i)], b = corners[static_cast<size_t>(i | bit)];
                for (float y : {lowY, highY})
                    if ((a.y - y) * (b.y - y) < 0.0f) points[count++] = glm::mix(a, b, (y - a.y) / (b.y - a.y));
            }
    }
    if (count == 0) {
        std::copy(corners.begin(), corners.end(), points.begin());
        count = corners.size();
    }

    const glm::vec3 dir = glm::normalize(sun.direction);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 rotation = glm::lookAt(glm::vec3(0.0f), dir, up);
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3 p = glm::vec3(rotation * glm::vec4(points[i], 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec2 needHalf = (glm::vec2(hi) - glm::vec2(lo)) * 0.5f;
    const float need = std::max(needHalf.x, needHalf.y);
    const bool keep = _fitted && glm::dot(dir, _sunDirection) > 0.99999f && lo.x >= _centre.x - _halfSize &&
                      hi.x <= _centre.x + _halfSize && lo.y >= _centre.y - _halfSize && hi.y <= _centre.y + _halfSize &&
                      lo.z >= _farZ && hi.z + CasterReach <= _nearZ && need * Room * 1.5f >= _halfSize;
    if (keep) return false;

    _halfSize = std::max(std::ceil(need * Room / SizeStep) * SizeStep, SizeStep);
    // Room ahead: the box reaches further the way the camera looks (and flies), as far as the view stays inside.
    glm::vec2 ahead = glm::vec2(rotation * glm::vec4(camera.forward, 0.0f));
    glm::vec2 centre = (glm::vec2(lo) + glm::vec2(hi)) * 0.5f;
    if (glm::length(ahead) > 1e-3f) {
        ahead = glm::normalize(ahead);
        float shift = INFINITY;
        for (int axis = 0; axis < 2; ++axis)
            if (std::abs(ahead[axis]) > 1e-4f) shift = std::min(shift, (_halfSize - needHalf[axis]) / std::abs(ahead[axis]));
        if (std::isfinite(shift)) centre += ahead * (shift * 0.9f);
    }
    // On the texel grid, so a new box with the same size draws the same edges where the old one did.
    const float texel = 2.0f * _halfSize / static_cast<float>(_size);
    _centre = glm::floor(centre / texel) * texel;
    _farZ = lo.z - _halfSize * 0.25f;
    _nearZ = hi.z + CasterReach + _halfSize * 0.25f;
    _sunDirection = dir;
    _view = glm::translate(glm::mat4(1.0f), glm::vec3(-_centre.x, -_centre.y, -_nearZ)) * rotation;
    _viewProj = glm::ortho(-_halfSize, _halfSize, -_halfSize, _halfSize, 0.0f, _nearZ - _farZ) * _view;
    _texelWorld = texel;
    _fitted = true;
    ++_fits;
    return true;
}

bool GlShadowMap::Touches(const Bounds& bounds) const {
    const glm::vec3 c = glm::vec3(_view * glm::vec4(bounds.center(), 1.0f));
    const float r = glm::length(bounds.extents());
    // The light's view looks down -Z; the box spans z in [farZ - nearZ, 0].
    return std::abs(c.x) <= _halfSize + r && std::abs(c.y) <= _halfSize + r && c.z - r <= 0.0f && c.z + r >= _farZ - _nearZ;
}

void GlShadowMap::BeginStatic() {
    glBindFramebuffer(GL_FRAMEBUFFER, _staticFramebuffer);
    glViewport(0, 0, _size, _size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowMap::Copy(const TexelRect& r) {
    if (r.empty()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _staticFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

void GlShadowMap::BeginFrame(bool staticRedrawn) {
    if (staticRedrawn) {
        Copy(TexelRect{0, 0, _size, _size});
    } else {
        for (const TexelRect& r : _moving) Copy(r);
    }
    _moving.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, _size, _size);
    glDepthMask(GL_TRUE);
}

void GlShadowMap::MarkMoving(const Bounds& b) {
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
        const glm::vec2 p = glm::vec2(_viewProj * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Clip space to texels, a texel wider all round for the rasteriser's rounding.
    const float s = static_cast<float>(_size);
    TexelRect r{static_cast<int>(std::floor((lo.x * 0.5f + 0.5f) * s)) - 1, static_cast<int>(std::floor((lo.y * 0.5f + 0.5f) * s)) - 1,
                static_cast<int>(std::ceil((hi.x * 0.5f + 0.5f) * s)) + 1, static_cast<int>(std::ceil((hi.y * 0.5f + 0.5f) * s)) + 1};
    r.x0 = std::clamp(r.x0, 0, _size);
    r.y0 = std::clamp(r.y0, 0, _size);
    r.x1 = std::clamp(r.x1, 0, _size);
    r.y1 = std::clamp(r.y1, 0, _size);
    if (r.empty()) return;
    if (_moving.size() == MaxMovingRects) {
        // Too many to restore one by one: the last one grows to hold this one too.
        TexelRect& last = _moving.back();
        last = TexelRect{std::min(last.x0, r.x0), std::min(last.y0, r.y0), std::max(last.x1, r.x1), std::max(last.y1, r.y1)};
        return;
    }
    _moving.push_back(r);
}

}  // namespace Skyvane::Engine::Gl
