#include "engine/render/gl/GlShadowMap.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Skyvane::Engine::Gl {
namespace {
// How far behind the viewed region casters may stand (tall cliffs, arches).
constexpr float CasterReach = 120.0f;
}  // namespace

GlShadowMap::GlShadowMap(int size) : size_(size) {
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) throw GlError("shadow map framebuffer incomplete (status " + std::to_string(status) + ")");
}

GlShadowMap::~GlShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &depth_);
}

void GlShadowMap::Fit(const CameraState& camera, const SunState& sun) {
    float range = std::max(std::min(sun.shadowDistance, camera.farClip), camera.nearClip + 1.0f);
    glm::mat4 sliceProj = glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), camera.aspect, camera.nearClip, range);
    glm::mat4 inv = glm::inverse(sliceProj * camera.view);
    glm::vec3 corners[8];
    glm::vec3 centre(0.0f);
    for (int i = 0; i < 8; ++i) {
        glm::vec4 p = inv * glm::vec4((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        corners[i] = glm::vec3(p) / p.w;
        centre += corners[i] / 8.0f;
    }
    float radius = 0.0f;
    for (const auto& c : corners) radius = std::max(radius, glm::distance(c, centre));
    radius = std::ceil(radius);   // a steady size keeps the texel grid steady

    glm::vec3 dir = glm::normalize(sun.direction);
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(glm::vec3(0.0f), dir, up);
    // Snap the centre to the texel grid in light space.
    float texel = 2.0f * radius / static_cast<float>(size_);
    glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    float back = radius + CasterReach;
    view_ = glm::translate(glm::mat4(1.0f), glm::vec3(-c.x, -c.y, -c.z - back)) * view;
    radius_ = radius;
    depthRange_ = back + radius;
    viewProj_ = glm::ortho(-radius, radius, -radius, radius, 0.0f, depthRange_) * view_;
    texelWorld_ = texel;
}

bool GlShadowMap::Touches(const Bounds& bounds) const {
    glm::vec3 c = glm::vec3(view_ * glm::vec4(bounds.center(), 1.0f));
    float r = glm::length(bounds.extents());
    // Light view looks down -Z; the box spans z in [-depthRange, 0].
    return std::abs(c.x) <= radius_ + r && std::abs(c.y) <= radius_ + r && c.z - r <= 0.0f && c.z + r >= -depthRange_;
}

void GlShadowMap::Begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace Skyvane::Engine::Gl
