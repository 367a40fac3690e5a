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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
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

GlShadowMap::GlShadowMap(int size) : size_(size) {
    depth_ = MakeDepthTexture(size, true);
    static_ = MakeDepthTexture(size, false);
    framebuffer_ = MakeDepthFramebuffer(depth_);
    staticFramebuffer_ = MakeDepthFramebuffer(static_);
}

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteFramebuffers(1, &staticFramebuffer_);
    glDeleteTextures(1, &depth_);
    glDeleteTextures(1, &static_);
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
    const bool keep = fitted_ && glm::dot(dir, sunDirection_) > 0.99999f && lo.x >= centre_.x - halfSize_ &&
                      hi.x <= centre_.x + halfSize_ && lo.y >= centre_.y - halfSize_ && hi.y <= centre_.y + halfSize_ &&
                      lo.z >= farZ_ && hi.z + CasterReach <= nearZ_ && need * Room * 1.5f >= halfSize_;
    if (keep) return false;

    halfSize_ = std::max(std::ceil(need * Room / SizeStep) * SizeStep, SizeStep);
    // Room ahead: the box reaches further the way the camera looks (and flies), as far as the view stays inside.
    glm::vec2 ahead = glm::vec2(rotation * glm::vec4(camera.forward, 0.0f));
    glm::vec2 centre = (glm::vec2(lo) + glm::vec2(hi)) * 0.5f;
    if (glm::length(ahead) > 1e-3f) {
        ahead = glm::normalize(ahead);
        float shift = INFINITY;
        for (int axis = 0; axis < 2; ++axis)
            if (std::abs(ahead[axis]) > 1e-4f) shift = std::min(shift, (halfSize_ - needHalf[axis]) / std::abs(ahead[axis]));
        if (std::isfinite(shift)) centre += ahead * (shift * 0.9f);
    }
    // On the texel grid, so a new box with the same size draws the same edges where the old one did.
    const float texel = 2.0f * halfSize_ / static_cast<float>(size_);
    centre_ = glm::floor(centre / texel) * texel;
    farZ_ = lo.z - halfSize_ * 0.25f;
    nearZ_ = hi.z + CasterReach + halfSize_ * 0.25f;
    sunDirection_ = dir;
    view_ = glm::translate(glm::mat4(1.0f), glm::vec3(-centre_.x, -centre_.y, -nearZ_)) * rotation;
    viewProj_ = glm::ortho(-halfSize_, halfSize_, -halfSize_, halfSize_, 0.0f, nearZ_ - farZ_) * view_;
    texelWorld_ = texel;
    fitted_ = true;
    ++fits_;
    return true;
}

bool GlShadowMap::Touches(const Bounds& bounds) const {
    const glm::vec3 c = glm::vec3(view_ * glm::vec4(bounds.center(), 1.0f));
    const float r = glm::length(bounds.extents());
    // The light's view looks down -Z; the box spans z in [farZ - nearZ, 0].
    return std::abs(c.x) <= halfSize_ + r && std::abs(c.y) <= halfSize_ + r && c.z - r <= 0.0f && c.z + r >= farZ_ - nearZ_;
}

void GlShadowMap::BeginStatic() {
    glBindFramebuffer(GL_FRAMEBUFFER, staticFramebuffer_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowMap::Copy(const TexelRect& r) {
    if (r.empty()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, staticFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

void GlShadowMap::BeginFrame(bool staticRedrawn) {
    if (staticRedrawn) {
        Copy(TexelRect{0, 0, size_, size_});
    } else {
        for (const TexelRect& r : moving_) Copy(r);
    }
    moving_.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
}

void GlShadowMap::MarkMoving(const Bounds& b) {
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
        const glm::vec2 p = glm::vec2(viewProj_ * glm::vec4(corner, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Clip space to texels, a texel wider all round for the rasteriser's rounding.
    const float s = static_cast<float>(size_);
    TexelRect r{static_cast<int>(std::floor((lo.x * 0.5f + 0.5f) * s)) - 1, static_cast<int>(std::floor((lo.y * 0.5f + 0.5f) * s)) - 1,
                static_cast<int>(std::ceil((hi.x * 0.5f + 0.5f) * s)) + 1, static_cast<int>(std::ceil((hi.y * 0.5f + 0.5f) * s)) + 1};
    r.x0 = std::clamp(r.x0, 0, size_);
    r.y0 = std::clamp(r.y0, 0, size_);
    r.x1 = std::clamp(r.x1, 0, size_);
    r.y1 = std::clamp(r.y1, 0, size_);
    if (r.empty()) return;
    if (moving_.size() == MaxMovingRects) {
        // Too many to restore one by one: the last one grows to hold this one too.
        TexelRect& last = moving_.back();
        last = TexelRect{std::min(last.x0, r.x0), std::min(last.y0, r.y0), std::max(last.x1, r.x1), std::max(last.y1, r.y1)};
        return;
    }
    moving_.push_back(r);
}

}  // namespace Skyvane::Engine::Gl
