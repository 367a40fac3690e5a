/*
 * Chooses the main camera and converts between world space and screen pixels. The view comes from
 * the object's transform, the projection from the lens fields and the screen's aspect, and both
 * conversions combine the same two matrices.
 */
#include "engine/render/Camera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldReader.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : SceneManager::Instance().ObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        // The comparison is strict, so among equal depths the first one found stays.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    glm::vec3 p = t.position();
    return glm::lookAtLH(p, p + t.forward(), t.up());
}

float Camera::verticalFieldOfView(float aspect) const {
    // Written as negated comparisons so that NaN also falls back to fieldOfView.
    if (!(keepWidthBelowAspect > 0.0f) || !(aspect > 0.0f) || aspect >= keepWidthBelowAspect) return fieldOfView;
    // Half the height grows as the aspect shrinks, which keeps the half width constant. With
    // fieldOfView 60, keepWidthBelowAspect 0.5625 and aspect 0.45, 0.577 becomes 0.722, or about
    // 71.6 degrees.
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * keepWidthBelowAspect / aspect;
    // Capped because the angle nears 180 degrees on very narrow screens, where the projection
    // breaks down.
    return std::min(glm::degrees(2.0f * std::atan(halfHeight)), 150.0f);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    aspect = aspect > 0.0f ? aspect : 1.0f;
    return glm::perspectiveLH_NO(glm::radians(verticalFieldOfView(aspect)), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, float w, float h) const {
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix(w / h) * view;
    float depthInFront = view.z;
    // A point level with the camera has no screen position, and dividing by w would blow up.
    if (std::abs(clip.w) < 1e-6f) return glm::vec3(0.0f, 0.0f, depthInFront);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec3((ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h, depthInFront);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return WorldToScreenPoint(world, static_cast<float>(Display::width()), static_cast<float>(Display::height()));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen, float w, float h) const {
    glm::mat4 inv = glm::inverse(projectionMatrix(w / h) * viewMatrix());
    glm::vec2 ndc(screen.x / w * 2.0f - 1.0f, screen.y / h * 2.0f - 1.0f);
    // Depth runs from -1 at the near plane to 1 at the far one, matching perspectiveLH_NO.
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f), farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
    // The ray starts on the near plane, not at the camera's position.
    return Ray{a, glm::normalize(b - a)};
}

void Camera::Reflect(FieldReader& f) {
    f("fieldOfView", fieldOfView);
    f("keepWidthBelowAspect", keepWidthBelowAspect);
    f("near", nearClipPlane);
    f("far", farClipPlane);
    f("clearToSky", clearToSky);
    f("backgroundColor", backgroundColor);
    f("depth", depth);
    if (!(nearClipPlane > 0.0f) || !(farClipPlane > nearClipPlane))
        throw AssetError(f.context().file(), f.path() + "/far", "expected 0 < near < far");
}

}  // namespace Skyvane::Engine
