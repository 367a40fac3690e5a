// Camera: the view the 3D scene is drawn from (perspective, looking along its object's +Z, +Y up).
// Camera::main() is the enabled camera tagged "MainCamera" (else the first enabled one); virtual cameras move its object.
#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.hpp"

namespace Skyvane::Engine {

class FieldReader;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;      // vertical, degrees, on screens at least keepWidthBelowAspect wide
    // Screens narrower than this aspect (width / height) keep the horizontal view this aspect has, and see more
    // above and below instead: a tall phone shows as much of the way ahead as the reference 9:16 one. 0: off.
    float keepWidthBelowAspect = 0.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool clearToSky = true;         // false: clear to backgroundColor
    glm::vec4 backgroundColor{0.45f, 0.7f, 0.95f, 1.0f};
    float depth = 0.0f;             // among several untagged cameras the highest depth is main

    static Camera* main();

    // World to view. The world is left-handed (+X right, +Y up, +Z forward) and so is view space: it looks down +Z.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // The vertical field of view, in degrees, drawn on a screen of this aspect.
    float verticalFieldOfView(float aspect) const;
    // Pixels with origin bottom-left; z is the distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, float screenWidth, float screenHeight) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // A ray from the camera through a pixel (origin bottom-left).
    Ray ScreenPointToRay(const glm::vec2& screen, float screenWidth, float screenHeight) const;

    // Fields: "fieldOfView", "keepWidthBelowAspect", "near", "far", "clearToSky", "backgroundColor", "depth".
    void Reflect(FieldReader& f);
};

}  // namespace Skyvane::Engine
