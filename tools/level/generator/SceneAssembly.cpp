/*
 * Writes the finished level as one JSON scene, taking the paths, ground and content as already
 * made. Scene empties the object list and runs the Add methods, which append to it in a fixed
 * order. Objects find each other by id through Ref, so the level can name cameras and paths that
 * are added after it, and an id changed in one method must be changed in the others. The content's
 * groups are copied as they stand, so they must be filled before Scene is called.
 */
#include "tools/level/generator/SceneAssembly.hpp"

#include <cmath>
#include <vector>

#include "tools/level/LevelGenerator.hpp"
#include "tools/level/LevelJson.hpp"
#include "tools/level/generator/LevelContent.hpp"
#include "tools/level/generator/LevelGround.hpp"
#include "tools/level/generator/LevelPaths.hpp"
#include "tools/level/generator/LevelRules.hpp"
#include "tools/level/generator/WorldPalette.hpp"

namespace Skyvane::LevelTool {
namespace {

using namespace LevelJson;

constexpr float kCorridor = 30.0f;  // the ground collider reaches this far either side of the paths
// Named by both the Game and the flight path's FlyPathInfo, so the two are given the same
// settings.
const std::string kConfiguration = "config/Configuration.json";

}  // namespace

// Holds references, so the parts must outlive this object. The content is not const because
// AddPerch counts a mesh in it.
SceneAssembly::SceneAssembly(const LevelRecipe& recipe, const WorldPalette& palette, const LevelPaths& paths,
                             const LevelGround& ground, LevelContent& content)
    : _recipe(recipe), _palette(palette), _paths(paths), _ground(ground), _content(content) {}

nlohmann::ordered_json SceneAssembly::Scene() {
    // Starts afresh so that a second call doesn't repeat the objects, though the perch's mesh
    // would be counted again.
    _objects = ordered_json::array();
    AddLevel();
    AddCameras();
    AddPaths();
    AddSunAndSky();
    AddGround();
    AddPerch();
    AddGroups();
    ordered_json scene;
    // Records world, index and seed as a command line, enough to ask the generator for this level
    // again.
    scene["comment"] = "Made by skyvane-level generate --world " + std::to_string(_recipe.world) + " --index " +
                       std::to_string(_recipe.index) + " --seed " + std::to_string(_recipe.seed);
    scene["objects"] = _objects;
    return scene;
}

void SceneAssembly::AddLevel() {
    ordered_json level = Object("Level", glm::vec3(0.0f), "level");
    // These ids must match the ones given to Object and SplineObject in AddCameras and AddPaths.
    level["components"] = ordered_json::array({
        {{"type", "Game"}, {"Configuration", kConfiguration}, {"SceneData", Ref("level")}},
        {{"type", "SceneData"}, {"BezierSpline", Ref("flightPath")}, {"maxHeight", LevelGenerator::MaxHeight}, {"AnimationInfo", Ref("level")}},
        {{"type", "AnimationInfo"}, {"Camera", Ref("mainCamera")}, {"StartCamera", Ref("startCamera")},
         {"FollowCamera", Ref("followCamera")}, {"LandingCamera", Ref("landingCamera")},
         {"landingCameraPath", Ref("landingTrack")}, {"LandingSpline", Ref("landingPath")}},
    });
    _objects.push_back(level);
}

void SceneAssembly::AddCameras() {
    const glm::vec3 start = _paths.points.front();
    const glm::vec3 startDir = _paths.path().DirectionAt(0.0f, true);
    // Up crossed with the heading gives the horizontal side: for a flight along +z it is +x.
    const glm::vec3 startSide = glm::cross(glm::vec3(0, 1, 0), startDir);

    // Stands at the same place as the Follow Camera below, 8 behind the start and 3 above it.
    ordered_json camera = Object("Main Camera", start - startDir * 8.0f + glm::vec3(0, 3, 0), "mainCamera");
    camera["tag"] = "MainCamera";
    camera["components"] = ordered_json::array({{{"type", "Camera"}, {"fieldOfView", 60}, {"keepWidthBelowAspect", 0.5625}, {"far", 700}},
                                                {{"type", "CameraBrain"}, {"BlendTime", 1.2}, {"Blend", "EaseInOut"}}});
    _objects.push_back(camera);

    // An object without components, there only to give the start camera a fixed point to look at.
    ordered_json mark = Object("Start Mark", start, "startMark");
    _objects.push_back(mark);
    // Stands 6.5 ahead of the start and 2.8 to the side, so it looks back at the waiting birds.
    // Its priority of 20 is above the follow camera's 10 and the landing camera's 5.
    ordered_json startCamera = Object("Start Camera", start + startDir * 6.5f + startSide * 2.8f + glm::vec3(0, 1.6f, 0), "startCamera");
    startCamera["components"] = ordered_json::array({{{"type", "VirtualCamera"}, {"Priority", 20}, {"Body", "Fixed"},
                                                      {"LookAt", Ref("startMark")}, {"LookAtOffset", {0, 0.2, 0}},
                                                      {"AimDamping", 0}, {"FieldOfView", 55}}});
    _objects.push_back(startCamera);
    ordered_json follow = Object("Follow Camera", start - startDir * 8.0f + glm::vec3(0, 3, 0), "followCamera");
    follow["components"] = ordered_json::array({{{"type", "VirtualCamera"}, {"Priority", 10}, {"Body", "Follow"},
                                                 {"FollowSpace", "Heading"}, {"FollowOffset", {0, 2.6, -7.5}},
                                                 {"LookAtOffset", {0, 0.6, 0}}, {"LookAheadTime", 0.5}, {"FieldOfView", 62}}});
    _objects.push_back(follow);

    // The landing camera rides from behind the finish round to the side of the landing place.
    const glm::vec3& finishDir = _paths.finishDirection;
    const glm::vec3 end = _paths.points.back(), side = glm::cross(glm::vec3(0, 1, 0), finishDir);
    Engine::BezierCurve track;
    // Three points lead from behind the finish, past the landing path's second knot, to beyond the
    // landing spot, 3, 13 and 10 to the side. The landing path must therefore have at least two
    // knots.
    std::vector<glm::vec3> trackPoints = {end - finishDir * 8.0f + side * 3.0f + glm::vec3(0, 3.0f, 0),
                                          _paths.landing.Knots[1].position + side * 13.0f + glm::vec3(0, 4.5f, 0),
                                          _paths.landingSpot + finishDir * 11.0f + side * 10.0f + glm::vec3(0, 3.5f, 0)};
    track.Knots = LevelPaths::SmoothKnots(trackPoints);
    // Placed on the track's first point, which agrees with its PathPosition of 0.
    ordered_json landingCamera = Object("Landing Camera", trackPoints.front(), "landingCamera");
    landingCamera["components"] = ordered_json::array({{{"type", "VirtualCamera"}, {"Priority", 5}, {"Body", "TrackedDolly"},
                                                        {"Track", Ref("landingTrack")}, {"PathPosition", 0},
                                                        {"LookAtOffset", {0, 0.3, 0}}, {"LookAheadTime", 0},
                                                        {"AimDamping", 0.15}, {"FieldOfView", 50}}});
    _objects.push_back(landingCamera);
    _objects.push_back(SplineObject("landingTrack", "Landing Camera Track", track,
                                    ordered_json::array({{{"type", "DollyTrack"}, {"PositionUnits", "Distance"}}})));
}

// Only the flight path carries FlyPathInfo; the landing path is a bare spline that the level's
// AnimationInfo refers to.
void SceneAssembly::AddPaths() {
    _objects.push_back(SplineObject("flightPath", "Flight Path", _paths.flight,
                                    ordered_json::array({{{"type", "FlyPathInfo"}, {"Configuration", kConfiguration}}})));
    _objects.push_back(SplineObject("landingPath", "Landing Path", _paths.landing, ordered_json::array()));
}

void SceneAssembly::AddSunAndSky() {
    float pitch = _palette.sunPitch * kPi / 180.0f, yaw = _palette.sunYaw * kPi / 180.0f;
    // The right-hand turn acts first: the sun is pitched about x, then swung round the vertical.
    // The other way round, the yaw would no longer leave the sun's height unchanged.
    glm::quat sunTurn = glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
    ordered_json sun = Object("Sun", glm::vec3(0, 60, 0));
    sun["rotation"] = Rotation(sunTurn);
    sun["components"] = ordered_json::array({{{"type", "Light"}, {"color", Color(_palette.sun)}, {"intensity", Round(_palette.sunIntensity)},
                                              {"shadows", true}, {"shadowStrength", 0.5}, {"shadowDistance", 90}}});
    _objects.push_back(sun);
    ordered_json sky = Object("Sky", glm::vec3(0.0f));
    sky["components"] = ordered_json::array({{{"type", "RenderSettings"}, {"skyTop", Color(_palette.skyTop)},
                                              {"skyHorizon", Color(_palette.skyHorizon)}, {"skyGround", Color(_palette.skyGround)},
                                              {"fog", true}, {"fogColor", Color(_palette.fog)}, {"fogStart", _palette.fogStart},
                                              {"fogEnd", _palette.fogEnd}, {"ambientSky", Color(_palette.ambientSky)},
                                              {"ambientGround", Color(_palette.ambientGround)}}});
    _objects.push_back(sky);
}

// The whole landscape is drawn; near the paths it also kills a bird that flies into it.
void SceneAssembly::AddGround() {
    ordered_json ground = Object("Ground", _ground.centre(), "ground");
    ground["tag"] = "Death";
    const LevelPathTable& path = _paths.path();
    const glm::vec3 centre = _ground.centre();
    // Gets a point in the ground's own frame and adds the centre to compare it with the paths.
    // Heights are ignored, so ground far below a high stretch of path still counts as near.
    auto nearPaths = [&](const glm::vec3& c) {
        float x = c.x + centre.x, z = c.z + centre.z;
        if (path.HorizontalDistance(x, z) < kCorridor) return true;
        // The landing path has no distance table here, so it is sampled by parameter. A path 60
        // long is tested about every 3 units on average, much finer than the corridor of 30.
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            glm::vec3 q = _paths.landing.PointAt(t);
            if (std::hypot(q.x - x, q.z - z) < kCorridor) return true;
        }
        return false;
    };
    const ordered_json& terrain = _ground.params();
    // The trigger and its solid twin get the same test, so wherever the ground kills there is also
    // something solid to rest on.
    ground["components"] = ordered_json::array({Renderer("terrain", terrain), MeshCollider(_ground.mesh(), true, nearPaths)});
    ground["children"] = ordered_json::array({SolidTwin("Ground", MeshCollider(_ground.mesh(), false, nearPaths))});
    _objects.push_back(ground);
    // A solid floor just under the lowest ground, so a crashed bird comes to rest.
    ordered_json floor = Object("Floor", centre + glm::vec3(0, -0.6f, 0));
    // The box is 1 high and its centre 0.6 down, so its top lies 0.1 under the ground's centre
    // height. It is 20 short of the terrain on each side, 360 wide for a terrain of 400, and has
    // no Death tag.
    floor["components"] = ordered_json::array({{{"type", "BoxCollider"},
                                                {"size", {Round(terrain["width"].get<double>() - 40.0), 1,
                                                          Round(terrain["depth"].get<double>() - 40.0)}}}});
    _objects.push_back(floor);
}

// A stone perch under the start, where the birds wait before take-off.
void SceneAssembly::AddPerch() {
    const glm::vec3 start = _paths.points.front();
    // The foot is sunk 1 into the ground and the top stays 0.5 under the start, just clear of a
    // bird of radius 0.45 centred there.
    float perchGround = _ground.At(start.x, start.z) - 1.0f, perchTop = start.y - 0.5f;
    ordered_json perchParams{{"radius", 1}, {"height", 1}, {"segments", 7}, {"color", Color(_palette.stone)}};
    // The perch doesn't pass through Obstacles, which counts its own meshes, so it has to be
    // counted here.
    _content.CountMesh("cylinder", perchParams);
    ordered_json perch = Object("Perch", {start.x, (perchGround + perchTop) * 0.5f, start.z});
    // The cylinder is 1 high, so the vertical scale is the perch's height: with the start at 12
    // and ground at 2 it runs from 1 to 11.5, which is 10.5 high and centred at 6.25.
    perch["scale"] = Vec({1.4f, perchTop - perchGround, 1.4f});
    perch["components"] = ordered_json::array({Renderer("cylinder", perchParams)});
    _objects.push_back(perch);
}

void SceneAssembly::AddGroups() {
    // Groups sit at the origin without turn or scale, so their children's positions remain world
    // positions. A group is written even when it has no children.
    auto group = [&](const std::string& name, ordered_json children) {
        ordered_json g = Object(name, glm::vec3(0.0f));
        g["children"] = std::move(children);
        _objects.push_back(g);
    };
    group("Obstacles", _content.obstacles);
    group("Collectibles", _content.collectibles);
    group("Scenery", _content.scenery);
}

nlohmann::ordered_json SceneAssembly::SplineObject(const std::string& id, const std::string& name,
                                                   const Engine::BezierCurve& curve, ordered_json extraComponents) {
    ordered_json o = Object(name, glm::vec3(0.0f), id);
    ordered_json components = ordered_json::array({{{"type", "BezierSpline"}}});
    // Extra components follow the BezierSpline; an empty array, as for the landing path, adds
    // nothing.
    for (auto& c : extraComponents) components.push_back(c);
    o["components"] = components;
    ordered_json children = ordered_json::array();
    // Children are written in knot order, which is the order of the curve from its start.
    for (size_t i = 0; i < curve.Knots.size(); ++i) {
        const Engine::BezierKnot& k = curve.Knots[i];
        ordered_json point = Object(name + " " + std::to_string(i), k.position);
        // Knots hold their handles as world points, but the scene wants them relative to the end
        // point: a knot at (10, 5, 0) with an outgoing handle at (13, 5, 1) is written as (3, 0,
        // 1).
        point["components"] = ordered_json::array(
            {{{"type", "BezierPoint"}, {"handleIn", Vec(k.handleIn - k.position)}, {"handleOut", Vec(k.handleOut - k.position)}}});
        children.push_back(point);
    }
    o["children"] = children;
    return o;
}

}  // namespace Skyvane::LevelTool
