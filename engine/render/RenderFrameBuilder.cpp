/*
 * Turns the live scene into a flat RenderFrame. Build resets the frame, writes the sun and
 * environment, then takes the camera, whose projection times view gives the planes every mesh is
 * culled against. Surviving meshes go to the opaque or transparent list, which are then sorted;
 * particles and labels follow, with labels spread apart before their final depth order. The
 * helpers keep no state of their own, so everything a build produces lives in the frame.
 */
#include "engine/render/RenderFrameBuilder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/Camera.hpp"
#include "engine/render/HeadText.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleBurst.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {

// A point is inside when its clip x, y and z all lie between -w and w. Each of those six tests is
// the sum or difference of the matrix's fourth row and another row, giving left, right, bottom,
// top, near, far. glm indexes by column first, hence m[0][0], m[1][0] for one row.
std::array<glm::vec4, 6> RenderFrameBuilder::FrustumPlanes(const glm::mat4& m) {
    glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]), row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]), row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<glm::vec4, 6> planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    // Unit normals make the plane distances world lengths; w is divided too, so the plane stays
    // where it was.
    for (auto& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

bool RenderFrameBuilder::BoxInFrustum(const std::array<glm::vec4, 6>& planes, const Bounds& b) {
    glm::vec3 c = b.center(), e = b.extents();
    for (const auto& p : planes) {
        // The box's reach along the plane normal. With the plane (1,0,0,5) and a centre at x = -7
        // the distance is -2: an x extent of 1 is rejected, one of 3 still crosses. A box near a
        // frustum corner can pass without being visible, which costs a draw but loses nothing.
        float r = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    }
    return true;
}

bool RenderFrameBuilder::HiddenByFog(const Environment& env, const glm::vec3& eye, const Bounds& b, float partSize) {
    if (!env.fog) return false;
    // Clamping the eye into the box gives the box's nearest point; an eye inside gives 0, so such
    // a box is never hidden. With fogEnd 320 and a nearest point 400 away, parts under 20 are
    // dropped and larger ones stay.
    const float distance = glm::distance(glm::clamp(eye, b.min, b.max), eye);
    return distance > std::max(env.fogEnd, env.fogStart) && partSize < 0.05f * distance;
}

void RenderFrameBuilder::Build(RenderFrame& frame, int width, int height, const UiDrawList* ui, Camera* camera) {
    frame.Clear();
    frame.width = width;
    frame.height = height;
    frame.ui = ui;
    frame.environment = RenderSettings::Current();

    if (Light* light = Light::sun()) {
        frame.sun.direction = glm::normalize(light->transform().forward());
        frame.sun.color = glm::vec3(light->color) * light->intensity;
        frame.sun.shadows = light->shadows;
        frame.sun.shadowStrength = light->shadowStrength;
        frame.sun.shadowDistance = light->shadowDistance;
    } else {
        // The default direction is about 1.001 long, so it is normalized like a light's own.
        frame.sun.direction = glm::normalize(frame.sun.direction);
    }

    if (!camera) camera = Camera::main();
    // Stopping here leaves the lists empty and camera.valid false, while the sun, environment and
    // UI are already in place.
    if (!camera) return;
    CameraState& cam = frame.camera;
    cam.valid = true;
    cam.aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    cam.view = camera->viewMatrix();
    cam.projection = camera->projectionMatrix(cam.aspect);
    cam.position = camera->transform().position();
    cam.forward = glm::normalize(camera->transform().forward());
    cam.fieldOfView = camera->verticalFieldOfView(cam.aspect);
    cam.nearClip = camera->nearClipPlane;
    cam.farClip = camera->farClipPlane;
    cam.clearToSky = camera->clearToSky;
    cam.background = camera->backgroundColor;
    const auto planes = FrustumPlanes(cam.projection * cam.view);

    SceneManager& scene = SceneManager::Instance();
    for (MeshRenderer* r : scene.ObjectsOfType<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh() || r->mesh()->indices.empty()) continue;
        DrawItem item;
        item.mesh = r->mesh().get();
        item.surface = SurfaceState::Resolve(r->sharedMaterial(), r->HasPropertyBlock() ? &r->propertyBlock() : nullptr);
        // Nothing to see: a blended surface at zero alpha.
        if (item.surface.srcBlend == BlendMode::SrcAlpha && item.surface.baseColor.a <= 0.0f) continue;
        item.castShadows = r->castShadows && item.surface.castsShadow;
        item.receiveShadows = r->receiveShadows;
        item.objectId = r->gameObject().GetInstanceID();
        Bounds bounds;
        if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r); skinned && item.mesh->skinned()) {
            const auto& skin = skinned->SkinMatrices();
            // Taken before the append, so it indexes this item's first matrix: after a 20-bone
            // mesh the next one starts at 20.
            item.skinOffset = static_cast<int>(frame.skinMatrices.size());
            frame.skinMatrices.insert(frame.skinMatrices.end(), skin.begin(), skin.end());
            item.model = glm::mat4(1.0f);
            // Moving bones reach beyond the rest pose: widen the box.
            Bounds rest = item.mesh->bounds().Transformed(r->transform().localToWorldMatrix());
            // Half as much again on each side: a box 2 wide becomes 3 wide around the same centre.
            bounds = Bounds{rest.center() - rest.extents() * 1.5f, rest.center() + rest.extents() * 1.5f};
        } else {
            item.model = r->transform().localToWorldMatrix();
            bounds = item.mesh->bounds().Transformed(item.model);
        }
        item.bounds = bounds;
        // A mesh counts as one piece here, so its own half diagonal is the part size.
        item.inView = BoxInFrustum(planes, bounds) && !HiddenByFog(frame.environment, cam.position, bounds, glm::length(bounds.extents()));
        item.viewDepth = glm::dot(bounds.center() - cam.position, cam.forward);
        if (item.surface.drawnTransparent()) {
            // Transparent items out of view are dropped even if they cast shadows; opaque ones
            // below stay as casters.
            if (item.inView) frame.transparent.push_back(item);
        } else if (item.inView || item.castShadows) {
            frame.opaque.push_back(item);
        }
    }
    // Opaque: by queue, then grouped by what can be drawn together, near to far inside a group.
    std::sort(frame.opaque.begin(), frame.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.surface.renderQueue != b.surface.renderQueue) return a.surface.renderQueue < b.surface.renderQueue;
        // Comparing addresses only brings equal meshes together; the order of the groups has no
        // meaning. The object id at the end settles ties, so equal items don't swap places between
        // frames.
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.viewDepth != b.viewDepth) return a.viewDepth < b.viewDepth;
        return a.objectId < b.objectId;
    });
    // Transparent: by queue, then far to near so nearer surfaces blend over farther ones.
    std::sort(frame.transparent.begin(), frame.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.surface.renderQueue != b.surface.renderQueue) return a.surface.renderQueue < b.surface.renderQueue;
        if (a.viewDepth != b.viewDepth) return a.viewDepth > b.viewDepth;
        return a.objectId < b.objectId;
    });

    for (ParticleBurst* p : scene.ObjectsOfType<ParticleBurst>()) {
        if (!p->enabled() || p->particles().empty()) continue;
        ParticleBatch batch;
        batch.additive = p->additive;
        batch.quads.reserve(p->particles().size());
        // Size and colour are worked out now, so the quads no longer depend on the component.
        for (const auto& particle : p->particles()) batch.quads.push_back({particle.position, p->SizeOf(particle), p->ColorOf(particle)});
        frame.particles.push_back(std::move(batch));
    }

    // Font sizes are meant for a 1080 x 1920 target and the tighter side decides: at 540 x 1920
    // the scale is 0.5 and size 48 becomes 24.
    float labelScale = std::min(static_cast<float>(width) / 1080.0f, static_cast<float>(height) / 1920.0f);
    for (HeadText* h : scene.ObjectsOfType<HeadText>()) {
        if (!h->enabled() || h->text().empty()) continue;
        glm::vec3 screen = camera->WorldToScreenPoint(h->transform().position() + h->offset, static_cast<float>(width),
                                                      static_cast<float>(height));
        if (screen.z <= cam.nearClip) continue;
        frame.labels.push_back(WorldLabel{h->text(), glm::vec2(screen), screen.z, h->fontSize * labelScale, h->color, h->outlineColor});
    }
    // This must come before the depth sort, because it reorders the labels by height.
    SeparateLabels(frame.labels);
    // Far labels first, so near ones are drawn over them.
    std::sort(frame.labels.begin(), frame.labels.end(), [](const WorldLabel& a, const WorldLabel& b) { return a.depth > b.depth; });
}

void RenderFrameBuilder::SeparateLabels(std::vector<WorldLabel>& labels) {
    // A label's box: the bold font's glyphs are about 0.62 of the size wide, a line about 1.15 of it high.
    auto width = [](const WorldLabel& l) { return 0.62f * l.fontSize * static_cast<float>(std::max<size_t>(l.text.size(), 1)); };
    auto height = [](const WorldLabel& l) { return 1.15f * l.fontSize; };
    // Lowest first, so lifts only go towards labels not placed yet; at equal height the nearer
    // label is placed first and keeps its spot.
    std::sort(labels.begin(), labels.end(), [](const WorldLabel& a, const WorldLabel& b) {
        return a.screenPosition.y != b.screenPosition.y ? a.screenPosition.y < b.screenPosition.y : a.depth < b.depth;
    });
    for (size_t i = 1; i < labels.size(); ++i) {
        WorldLabel& moving = labels[i];
        if (!std::isfinite(moving.screenPosition.x) || !std::isfinite(moving.screenPosition.y)) continue;
        // Lift it over each placed label it covers, until it covers none: every lift goes strictly up past one
        // placed label, so there are at most i of them.
        for (size_t lifts = 0; lifts < i; ++lifts) {
            bool moved = false;
            for (size_t j = 0; j < i && !moved; ++j) {
                const WorldLabel& placed = labels[j];
                // Boxes are centred on their positions, so they overlap when both centre distances
                // are under half the summed sizes. Two four-letter labels of size 48 need 119.04
                // across and 55.2 up: one at y 120 over one at y 100 moves to 155.2.
                const float needX = 0.5f * (width(moving) + width(placed)), needY = 0.5f * (height(moving) + height(placed));
                // Written as a negated test so that a placed label with a NaN position is skipped
                // too.
                if (!(std::fabs(moving.screenPosition.x - placed.screenPosition.x) < needX)) continue;
                if (!(std::fabs(moving.screenPosition.y - placed.screenPosition.y) < needY)) continue;
                const float lifted = placed.screenPosition.y + needY;
                if (!(lifted > moving.screenPosition.y)) continue;  // far off screen, where adding a line changes nothing
                moving.screenPosition.y = lifted;
                // Ends the scan, which restarts from the first label since the new height may
                // cover one already passed.
                moved = true;
            }
            if (!moved) break;
        }
    }
}

}  // namespace Skyvane::Engine
