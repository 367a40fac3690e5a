/*
 * Turns a recipe (world, index, seed) into a complete scene in JSON with a summary. One Builder
 * draws the flight path, the landing curve and the ground, then simulates the bots to learn which
 * heights must stay free. It plans gates as bands of free heights for a bird's centre, and only
 * then puts rocks, arches, pillars or slabs around those bands. The steps share the Builder's
 * members and one random generator, so their order matters: later steps read what earlier ones
 * left, and an added draw changes what is drawn after it.
 */
#include "game/tools/LevelGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <set>
#include <stdexcept>

#include "engine/render/MeshLibrary.hpp"
#include "engine/spline/BezierCurve.hpp"
#include "game/tools/LevelGeometry.hpp"
#include "game/tools/LevelJson.hpp"
#include "game/tools/LevelPathTable.hpp"
#include "game/tools/LevelRandom.hpp"

namespace Skyvane::LevelTool {
namespace {

using nlohmann::ordered_json;
using namespace LevelJson;

constexpr float kPi = 3.14159265f;
constexpr float kAccuracy = 500.0f;         // Configuration.SplineAccuracy
// Gate bands are heights for the bird's centre; obstacle surfaces are set this far outside them. A
// band starting at 1.0 gives a rock top at -0.25.
constexpr float kClearance = 1.25f;          // from an obstacle's surface to the bird's centre (radius 0.45 + margin)
// PlanGates allows this share of the free distance as height change: 20 units between two gates
// allow 12.
constexpr float kSlope = 0.6f;               // height change per unit of path a gate may ask for after the last one
// Applies to climb and dive gates; windows take their size from Tuning, which stays at 5.5 or
// more.
constexpr float kBandMin = 4.5f;             // the narrowest band of free heights a gate leaves
constexpr float kTerrainCell = 8.0f;
constexpr float kCorridor = 30.0f;           // the ground collider reaches this far either side of the paths
// First booster candidates of the race's three stretches (spline parameter); kept free so boosters go there.
constexpr float kBoosterParameters[3] = {0.125f, 0.3916667f, 0.6583333f};
// Around the parameter 0.125 this keeps 0.095 to 0.155 free. MakeFlightPath turns such ranges into
// distances, because gates are placed by distance.
constexpr float kBoosterWindow = 0.03f;      // +- parameter kept clear around each (the race checks +- 0.02)
// The bots' steering, as the race flies them: towards each booster's height plus an offset of up to this much
// from afar, at the booster's own height over the last stretch before it, holding their height past the last.
constexpr float kBotOffset = 1.999f;
constexpr float kBotHoming = 0.075f;         // path fraction of the last stretch
constexpr float kBotDeadBand = 0.33f;
constexpr float kBotInput = 0.33f, kBotHold = 0.001f;
constexpr float kClimbSpeed = 8.0f, kDiveSpeed = 10.0f;  // the joystick scheme's VerticalUpSpeed and VerticalDownSpeed
constexpr float kBotSpeedMin = 0.98f, kBotSpeedMax = 1.01f;
constexpr float kLeadStretch = 1.25f;        // length of the segments up to the second booster, to the others'
// Must stay well above kBotOffset: a bot aiming for the second booster with the full offset
// upwards still heads for 3.001 below the first.
constexpr float kBoosterDrop = 5.0f;         // the second booster this much below the first and the third
constexpr float kEnvelopeBin = 0.5f;         // path distance per bin of the bots' envelope
// More than half the deepest gate (4.5) and more than the largest rock radius (6.5), so the bots'
// heights are taken over the whole obstacle.
constexpr float kGateReach = 8.0f;           // how far along the path a gate's obstacles may reach from its centre

// t is not clamped: above 1 the result goes on past b, which TuningFor uses for late levels.
// Lerp(-1, 2, 1.25) is 2.75.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// PaletteFor fills this by position, so a field added or moved here needs the same change in both
// lists there. Many neighbours share a type, and a swap would still compile.
struct Palette {
    // sky and fog
    glm::vec4 skyTop, skyHorizon, skyGround, fog, ambientSky, ambientGround;
    float fogStart, fogEnd;
    // sun: colour, intensity, pitch below the horizon and heading (degrees)
    glm::vec4 sun;
    float sunIntensity, sunPitch, sunYaw;
    // ground
    glm::vec4 low, high, steep;
    // pathLow and pathHigh limit the randomly drawn knot heights. The knots that set the boosters'
    // heights may leave these limits: in the meadows the second booster lies at -5.5, below
    // pathLow's -4.
    float groundBase, amplitude, featureSize, pathLow, pathHigh;
    // obstacles (dark and solid) and scenery
    glm::vec4 obstacle, obstacleAlt;
    glm::vec4 leaf, leafAlt, trunk, stone, wallA, wallB, wallC, shrub;
};

// Any world but 0 gets the canyon, so Generate rejects unknown worlds first. The palettes are
// static, which lets Builder keep a reference instead of a copy.
const Palette& PaletteFor(int world) {
    // Black entries are colours this world's scenery code does not read: the walls here, the
    // leaves in the canyon.
    static const Palette meadows{
        {0.16f, 0.4f, 0.84f, 1}, {0.8f, 0.92f, 0.98f, 1}, {0.6f, 0.72f, 0.8f, 1}, {0.8f, 0.91f, 0.97f, 1},
        {0.45f, 0.5f, 0.62f, 1}, {0.3f, 0.3f, 0.24f, 1}, 90.0f, 330.0f,
        {1.0f, 0.94f, 0.82f, 1}, 1.05f, 48.0f, -28.0f,
        {0.42f, 0.7f, 0.3f, 1}, {0.62f, 0.8f, 0.38f, 1}, {0.5f, 0.48f, 0.38f, 1},
        -24.0f, 6.0f, 46.0f, -4.0f, 0.0f,
        {0.27f, 0.26f, 0.3f, 1}, {0.34f, 0.29f, 0.28f, 1},
        {0.26f, 0.58f, 0.28f, 1}, {0.4f, 0.66f, 0.26f, 1}, {0.45f, 0.31f, 0.2f, 1}, {0.66f, 0.64f, 0.6f, 1},
        {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0.3f, 0.55f, 0.25f, 1}};
    static const Palette canyon{
        {0.2f, 0.42f, 0.8f, 1}, {0.98f, 0.86f, 0.7f, 1}, {0.82f, 0.66f, 0.52f, 1}, {0.96f, 0.83f, 0.68f, 1},
        {0.55f, 0.48f, 0.5f, 1}, {0.38f, 0.26f, 0.2f, 1}, 80.0f, 300.0f,
        {1.0f, 0.9f, 0.74f, 1}, 1.1f, 40.0f, 35.0f,
        {0.86f, 0.68f, 0.46f, 1}, {0.8f, 0.56f, 0.36f, 1}, {0.7f, 0.45f, 0.3f, 1},
        -26.0f, 3.0f, 34.0f, -6.0f, 0.0f,
        {0.22f, 0.18f, 0.2f, 1}, {0.4f, 0.22f, 0.16f, 1},
        {0, 0, 0, 1}, {0, 0, 0, 1}, {0.4f, 0.3f, 0.2f, 1}, {0.84f, 0.62f, 0.44f, 1},
        {0.82f, 0.48f, 0.3f, 1}, {0.9f, 0.62f, 0.4f, 1}, {0.7f, 0.36f, 0.24f, 1}, {0.55f, 0.5f, 0.3f, 1}};
    return world == 0 ? meadows : canyon;
}

// How a level of the recipe plays: its length and how much its gates ask of the player.
struct Tuning {
    float difficulty;         // 0 for a world's first level, 1 for its fifth, a little more beyond
    float length;             // of the flight path
    float spacing;            // between gates
    float climbMin, climbMax; // how far above the path a climb gate's free band starts
    float diveMin, diveMax;   // how far below the path a dive gate's free band ends
    float windowSize, windowChance;
    int collectibles;
};

// Index 4 gives difficulty 1, and from index 5 on it stays at 1.25. The climb and dive limits keep
// growing past 1, while spacing and window size stop there. Example, index 2 of the canyon: length
// 455, spacing 42 - 3 = 39, window chance 0.12 + 0.16 + 0.08 = 0.36.
Tuning TuningFor(const LevelRecipe& r) {
    Tuning t{};
    t.difficulty = std::min(static_cast<float>(r.index) / 4.0f, 1.25f);
    const float d = t.difficulty;
    t.length = std::min(330.0f + 55.0f * static_cast<float>(r.index) + 15.0f * static_cast<float>(r.world), 590.0f);
    t.spacing = Lerp(52.0f, 32.0f, std::min(d, 1.0f)) - 3.0f * static_cast<float>(r.world);
    t.climbMin = Lerp(-1.0f, 2.0f, d);
    t.climbMax = Lerp(1.5f, 4.5f, d);
    t.diveMin = Lerp(-1.5f, 2.5f, d);
    t.diveMax = Lerp(1.0f, 5.0f, d);
    t.windowSize = Lerp(7.5f, 5.5f, std::min(d, 1.0f));
    t.windowChance = r.index >= 2 ? 0.12f + 0.08f * static_cast<float>(r.index) + 0.08f * static_cast<float>(r.world) : 0.0f;
    // Index 0 of the meadows asks for 6, index 5 and later for the cap of 15. PlaceCollectibles
    // may find room for fewer.
    t.collectibles = std::clamp(6 + 2 * r.index + r.world, 5, 15);
    return t;
}

// low and high bound the free heights for the bird's centre, not the obstacle's surfaces. depth is
// the stretch of path around s that PlanGates reserves; the obstacle's real size is drawn later.
struct Gate {
    LevelGate::Kind kind;
    float s, low, high, depth;
};

// One placed mesh: where it stands, so the generator can measure it.
struct Placed {
    std::shared_ptr<const Engine::Mesh> mesh;
    glm::mat4 model;
};

// Builds one level and is then used up: the steps append to members such as gates_ and scenery_,
// so a second Build() on the same object would add to the first one's results.
class Builder {
public:
    explicit Builder(const LevelRecipe& recipe)
        : recipe_(recipe), rng_(recipe.seed), palette_(PaletteFor(recipe.world)), tune_(TuningFor(recipe)) {}

    // The paths come first because the rest is placed along them. The ground needs the landing
    // spot to flatten, and PlanGates needs the ground's height limit and the bots' envelope.
    // Scenery draws its random numbers last, so changing it leaves the gates of a seed as they
    // were.
    GeneratedLevel Build() {
        MakeFlightPath();
        MakeLanding();
        MakeGround();
        FlyBots();
        PlanGates();
        PlaceGates();
        PlaceCollectibles();
        if (recipe_.world == 0) PlaceMeadow(); else PlaceCanyon();
        GeneratedLevel level;
        level.scene = Assemble();
        level.summary = summary_;
        // Read after Assemble, which still adds the perch's mesh to meshKinds_.
        level.summary.meshes = static_cast<int>(meshKinds_.size());
        return level;
    }

private:
    // ---- paths ----------------------------------------------------------------------------------------

    static std::vector<Engine::BezierKnot> SmoothKnots(const std::vector<glm::vec3>& p) {
        // Needs at least two points. An inner knot's tangent is half the step between its
        // neighbours; an end knot uses its one neighbour. A third of the tangent each way gives
        // both handles the same slope, so the curve has no kink at a knot. Handles are absolute
        // positions here.
        std::vector<Engine::BezierKnot> knots(p.size());
        for (size_t i = 0; i < p.size(); ++i) {
            glm::vec3 tangent = i == 0 ? p[1] - p[0] : i + 1 == p.size() ? p[i] - p[i - 1] : (p[i + 1] - p[i - 1]) * 0.5f;
            knots[i].position = p[i];
            knots[i].handleIn = p[i] - tangent / 3.0f;
            knots[i].handleOut = p[i] + tangent / 3.0f;
        }
        return knots;
    }

    // Draws headings and heights once, then builds the curve six times, each time scaling the
    // segment length by wanted over measured and shifting the knots nearest the boosters by the
    // height error there. It leaves points_, curve_, the distance table path_ and clearings_ for
    // the later steps.
    void MakeFlightPath() {
        // A segment is about 55 long: a length of 330 gives 6 segments, 590 gives 11.
        const int segments = std::max(5, static_cast<int>(std::lround(tune_.length / 55.0f)));
        // The shape is drawn once; only the segment length is corrected until the length fits.
        std::vector<float> turns, heights;
        float heading = 0.0f, height = -1.5f;
        const float turn = (recipe_.world == 0 ? 20.0f : 28.0f) + 10.0f * std::min(tune_.difficulty, 1.0f);
        for (int i = 0; i < segments; ++i) {
            // Headings within 40 degrees of +z keep each segment moving forward, so the path
            // cannot turn back over itself.
            heading = std::clamp(heading + rng_.Range(-turn, turn), -40.0f, 40.0f);
            height = std::clamp(height + rng_.Range(-2.5f, 2.5f), palette_.pathLow, palette_.pathHigh);
            turns.push_back(heading);
            // The end knot is held at -2 or higher, since the landing curve starts its descent
            // there. The booster corrections below do not touch it.
            heights.push_back(i + 1 == segments ? std::max(height, -2.0f) : height);
        }
        // The bots look for a booster by the share of the path they have flown, the race puts it by the spline's
        // parameter. The segments up to the second booster are drawn longer than the rest, so the first two
        // boosters stand further on than the bots reckon: a bot turns for the next booster before it reaches
        // this one, and the first two boosters' heights differ by more than a bot's offset, so it flies past them.
        // A player who takes them gains on the bots; the third they all take.
        const int longUntil = static_cast<int>(kBoosterParameters[1] * static_cast<float>(segments));
        std::vector<float> share(static_cast<size_t>(segments), 1.0f);
        // Makes the shares add up to the number of segments: with 6 segments, 3 are long and the
        // others get (6 - 3.75) / 3 = 0.75. The result must stay positive, which limits
        // kLeadStretch.
        const float shorter = (static_cast<float>(segments) - kLeadStretch * static_cast<float>(longUntil + 1)) /
                              static_cast<float>(segments - longUntil - 1);
        for (int i = 0; i < segments; ++i) share[static_cast<size_t>(i)] = i <= longUntil ? kLeadStretch : shorter;
        // Knot i sits at parameter i / segments; the knot nearest each booster sets its height.
        const float boosterHeights[3] = {palette_.pathHigh - 0.5f, palette_.pathHigh - 0.5f - kBoosterDrop, palette_.pathHigh - 0.5f};
        float segment = tune_.length / static_cast<float>(segments);
        for (int attempt = 0; attempt < 6; ++attempt) {
            // Each pass starts again from the fixed start point and rebuilds the knots from the
            // corrected segment length and heights.
            points_.assign(1, glm::vec3(0.0f, -1.5f, 20.0f));
            for (int i = 0; i < segments; ++i) {
                float a = turns[static_cast<size_t>(i)] * kPi / 180.0f;
                glm::vec3 next = points_.back() + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * segment * share[static_cast<size_t>(i)];
                next.y = heights[static_cast<size_t>(i)];
                points_.push_back(next);
            }
            curve_.Knots = SmoothKnots(points_);
            float length = curve_.ApproximateLength(0.0f, 1.0f, kAccuracy);
            // A curve measured 10% too long shortens the segments for the next pass. Correcting
            // the heights changes the length again, and the other way round, hence several passes.
            segment *= tune_.length / length;
            for (int k = 0; k < 3; ++k) {
                // Clamped to the inner knots, so the start and the end stay put. With 6 segments
                // the boosters use knots 1, 2 and 4.
                const int knot = std::clamp(static_cast<int>(std::lround(kBoosterParameters[k] * static_cast<float>(segments))), 1, segments - 1);
                // heights[i] belongs to knot i + 1, because points_ begins with the start point.
                // The error is measured on the curve, not at the knot, since a booster's parameter
                // usually lies between knots.
                heights[static_cast<size_t>(knot - 1)] += boosterHeights[k] - curve_.PointAt(kBoosterParameters[k]).y;
            }
        }
        // Measured anew, because the finished curve comes close to tune_.length without having to
        // equal it.
        summary_.pathLength = curve_.ApproximateLength(0.0f, 1.0f, kAccuracy);
        summary_.flightSeconds = summary_.pathLength / LevelGenerator::BirdSpeed;
        // Made after the last pass, so it describes the finished curve. From here on places along
        // the path are distances, and booster parameters have to be converted first.
        path_ = std::make_unique<LevelPathTable>(curve_);
        for (float t : kBoosterParameters)
            clearings_.push_back({path_->DistanceAtParameter(t - kBoosterWindow), path_->DistanceAtParameter(t + kBoosterWindow)});
    }

    // Starts the landing curve at the flight path's last point and ends it 42 units further on. It
    // needs points_ and path_, and sets landingSpot_, landingGround_ and finishDir_ for the
    // ground, the scenery and the landing camera.
    void MakeLanding() {
        const glm::vec3 end = points_.back();
        const glm::vec3 dir = path_->DirectionAt(path_->length(), true);
        // A quarter of the amplitude above the base: -24 + 1.5 = -22.5 in the meadows. MakeGround
        // flattens the terrain around the landing spot to this same height.
        landingGround_ = palette_.groundBase + palette_.amplitude * 0.25f;
        landingSpot_ = end + dir * 42.0f;
        // The bird's radius of 0.45 is added, so that it comes to rest on the ground and not in
        // it.
        landingSpot_.y = landingGround_ + 0.45f;
        glm::vec3 middle = end + dir * 21.0f;
        // Most of the descent falls in the first half: of the 20 or so units in the meadows, 3.5
        // remain from the middle knot on.
        middle.y = landingSpot_.y + 3.5f;
        landing_.Knots.resize(3);
        landing_.Knots[0] = {end, end - dir * 7.0f, end + dir * 7.0f + glm::vec3(0, -2, 0)};
        glm::vec3 tangent = (landingSpot_ - end) * 0.5f;
        landing_.Knots[1] = {middle, middle - tangent / 3.0f, middle + tangent / 3.0f};
        landing_.Knots[2] = {landingSpot_, landingSpot_ - dir * 7.0f, landingSpot_ + dir * 7.0f};
        summary_.landingLength = landing_.ApproximateLength(0.0f, 1.0f, 50.0f);
        finishDir_ = dir;
    }

    // ---- ground -----------------------------------------------------------------------------------------

    void MakeGround() {
        // These vectors hold x and z, so their y is the world's z. The bounds take in both the
        // flight path and the landing spot, which is why MakeLanding runs first.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (float s = 0.0f; s <= path_->length(); s += 4.0f) {
            glm::vec3 p = path_->PointAt(s);
            lo = glm::min(lo, glm::vec2(p.x, p.z));
            hi = glm::max(hi, glm::vec2(p.x, p.z));
        }
        lo = glm::min(lo, glm::vec2(landingSpot_.x, landingSpot_.z));
        hi = glm::max(hi, glm::vec2(landingSpot_.x, landingSpot_.z));
        // The border of 150 to the sides leaves room for the trees, which PlaceMeadow scatters up
        // to 140 from the path.
        lo -= glm::vec2(150.0f, 130.0f);
        hi += glm::vec2(150.0f, 170.0f);
        // Rounded up to whole cells, so the terrain is not smaller than the bounds: 605 / 8 gives
        // 76 cells and a width of 608.
        int cellsX = static_cast<int>(std::ceil((hi.x - lo.x) / kTerrainCell));
        int cellsZ = static_cast<int>(std::ceil((hi.y - lo.y) / kTerrainCell));
        float width = static_cast<float>(cellsX) * kTerrainCell, depth = static_cast<float>(cellsZ) * kTerrainCell;
        terrainCentre_ = glm::vec3((lo.x + hi.x) * 0.5f, palette_.groundBase, (lo.y + hi.y) * 0.5f);
        // The flattened disc is given relative to terrainCentre_, its height relative to
        // groundBase. Assemble reads width and depth again to size the floor.
        terrainParams_ = ordered_json{
            {"width", Round(width)}, {"depth", Round(depth)}, {"cells", {cellsX, cellsZ}},
            {"amplitude", Round(palette_.amplitude)}, {"featureSize", Round(palette_.featureSize)}, {"octaves", 3},
            {"seed", recipe_.seed % 100000u + 7u}, {"low", Color(palette_.low)}, {"high", Color(palette_.high)},
            {"steep", Color(palette_.steep)}, {"peak", Color(palette_.high)}, {"peakLine", Round(palette_.amplitude * 4.0f)},
            {"flatten", ordered_json::array({ordered_json{
                {"center", {Round(landingSpot_.x - terrainCentre_.x), Round(landingSpot_.z - terrainCentre_.z)}},
                {"radius", 18}, {"height", Round(landingGround_ - palette_.groundBase)}}})}};
        terrainMesh_ = Engine::MeshLibrary::Get("terrain", terrainParams_);
        // Keeps the placed triangles for GroundAt, so objects are set on the mesh as it is drawn.
        ground_ = std::make_unique<MeshColumns>(*terrainMesh_, glm::translate(glm::mat4(1.0f), terrainCentre_), 8.0f);
        meshKinds_.insert("terrain" + terrainParams_.dump());
        // Taken as the upper limit of the terrain: -24 + 6 = -18 in the meadows. DiveFloor builds
        // on it.
        groundHigh_ = palette_.groundBase + palette_.amplitude;
    }

    float GroundAt(float x, float z) const { return ground_->Top(x, z, palette_.groundBase); }

    // ---- the bots' line ---------------------------------------------------------------------------------

    // Flies the bots as the race will, at the slowest and fastest frame rates and bot speeds, with the largest
    // offsets either way, and keeps per stretch of path the lowest and highest height a bot's centre takes.
    // Each stretch ends at a booster's height, so these extremes bound every mix of offsets.
    void FlyBots() {
        const float length = path_->length();
        // Spare bins at the end, because the last step of a flight can finish beyond the path's
        // length.
        const size_t bins = static_cast<size_t>(std::ceil(length / kEnvelopeBin)) + 2;
        // Bins start with an impossible range that the first height replaces and that min and max
        // pass over.
        botLow_.assign(bins, 1e9f);
        botHigh_.assign(bins, -1e9f);
        float boosterHeight[3];
        for (int k = 0; k < 3; ++k) boosterHeight[k] = curve_.PointAt(kBoosterParameters[k]).y;
        // Twelve flights in all: two frame times, two speeds and three offsets.
        for (float dt : {1.0f / 30.0f, 1.0f / 120.0f})
            for (float factor : {kBotSpeedMin, kBotSpeedMax})
                for (float sign : {-1.0f, 0.0f, 1.0f}) {
                    float d = 0.0f, y = points_.front().y;
                    size_t lastBin = 0;
                    while (d < length) {
                        const float p = d / length;
                        float input = kBotHold;
                        // The first booster still ahead, by share of the distance flown, is the
                        // one steered for. Past the last one the input stays at kBotHold.
                        for (int k = 0; k < 3; ++k) {
                            if (kBoosterParameters[k] <= p) continue;
                            float target = boosterHeight[k];
                            if (kBoosterParameters[k] - p > kBotHoming) target += sign * kBotOffset;
                            const float dy = target - y;
                            input = std::fabs(dy) > kBotDeadBand ? (dy > 0.0f ? kBotInput : -kBotInput) : kBotHold;
                            break;
                        }
                        const float travel = dt * LevelGenerator::BirdSpeed * factor;
                        // With an input of 0.33 a bot climbs 2.64 or dives 3.3 units per second.
                        // The clamp keeps the root below from a negative argument. The vertical
                        // step must also stay shorter than travel, or d would stand still and the
                        // loop would not end.
                        const float v = std::clamp(input * (input >= 0.0f ? kClimbSpeed : kDiveSpeed) * dt, -travel, travel);
                        d += std::sqrt(travel * travel - v * v);
                        y = std::min(y + v, path_->PointAt(d).y + LevelGenerator::MaxHeight);
                        const size_t bin = std::min(bins - 1, static_cast<size_t>(d / kEnvelopeBin));
                        // Starts at the last bin visited, so a step longer than a bin leaves no
                        // gap.
                        for (size_t b = lastBin; b <= bin; ++b) {
                            botLow_[b] = std::min(botLow_[b], y);
                            botHigh_[b] = std::max(botHigh_[b], y);
                        }
                        lastBin = bin;
                    }
                }
        // A bot whose booster the player has taken holds whatever height it had until it passes the booster's
        // place: anywhere in a stretch it may be at any height it takes on the way to that booster.
        float from = 0.0f;
        for (float t : kBoosterParameters) {
            // On a 400-unit path the first stretch covers bins 0 to 101: 0.125 * 400 / 0.5 is 100,
            // plus one.
            const size_t a = std::min(bins - 1, static_cast<size_t>(from * length / kEnvelopeBin));
            const size_t b = std::min(bins - 1, static_cast<size_t>(t * length / kEnvelopeBin) + 1);
            const float lo = *std::min_element(botLow_.begin() + static_cast<long>(a), botLow_.begin() + static_cast<long>(b) + 1);
            const float hi = *std::max_element(botHigh_.begin() + static_cast<long>(a), botHigh_.begin() + static_cast<long>(b) + 1);
            // The whole stretch takes on its extremes. The next stretch begins in bins already
            // widened here, so its range takes in this one's too and the envelope can only grow up
            // to the last booster.
            for (size_t i = a; i <= b; ++i) botLow_[i] = std::min(botLow_[i], lo), botHigh_[i] = std::max(botHigh_[i], hi);
            from = t;
        }
    }

    // The lowest and highest height of a bot's centre between two distances, with the dead band's play.
    std::pair<float, float> BotLine(float from, float to) const {
        float lo = 1e9f, hi = -1e9f;
        // Distances before the start count as 0, and the far end stops at the last bin. The range
        // must be one the flights covered, or the impossible start values would come back.
        const size_t a = static_cast<size_t>(std::max(0.0f, from) / kEnvelopeBin);
        const size_t b = std::min(botLow_.size() - 1, static_cast<size_t>(std::max(0.0f, to) / kEnvelopeBin));
        for (size_t i = a; i <= b; ++i) lo = std::min(lo, botLow_[i]), hi = std::max(hi, botHigh_[i]);
        return {lo - kBotDeadBand, hi + kBotDeadBand};
    }

    // ---- gates ------------------------------------------------------------------------------------------

    bool InClearing(float s, float margin) const {
        for (const auto& [a, b] : clearings_)
            if (s > a - margin && s < b + margin) return true;
        return false;
    }

    // Kept 0.3 below the height the bird is held under, so the top of a band stays within reach.
    float Ceiling(float s) const { return path_->PointAt(s).y + LevelGenerator::MaxHeight - 0.3f; }
    // This is -15.55 in the meadows and -20.55 in the canyon. It uses the terrain's limit instead
    // of the ground at the gate.
    float DiveFloor() const { return groundHigh_ + kClearance + 1.2f; }

    // Draws the free heights of a gate at distance s, then widens them to the bots' heights.
    // PlanGates may reject the result, so a call uses up random numbers even when no gate comes of
    // it.
    Gate MakeBand(LevelGate::Kind kind, float s) {
        const float p = path_->PointAt(s).y, ceiling = Ceiling(s);
        Gate g{kind, s, 0.0f, 0.0f, 0.0f};
        const bool meadow = recipe_.world == 0;
        switch (kind) {
        case LevelGate::Kind::Climb:
            g.high = ceiling;
            // The minimum leaves a band of 4.5 under the ceiling when the drawn start is too high.
            g.low = std::min(p + rng_.Range(tune_.climbMin, tune_.climbMax), ceiling - kBandMin);
            g.depth = meadow ? 9.0f : 7.0f;
            break;
        case LevelGate::Kind::Dive:
            g.low = DiveFloor();
            // With p at -4 and a draw of 2 the band ends at -6. In the meadows it ends no lower
            // than -15.55 + 4.5 = -11.05.
            g.high = std::max(p - rng_.Range(tune_.diveMin, tune_.diveMax), g.low + kBandMin);
            g.depth = 6.0f;
            break;
        case LevelGate::Kind::Window: {
            float size = tune_.windowSize;
            float centre = p + rng_.Range(-3.0f, 3.5f) * std::min(tune_.difficulty, 1.0f);
            // clamp needs its lower limit not to exceed its upper one, so DiveFloor() + 3 and the
            // window's size must fit under the ceiling. The 3 units leave height for the obstacle
            // below the window.
            g.low = std::clamp(centre - size * 0.5f, DiveFloor() + 3.0f, ceiling - size);
            g.high = g.low + size;
            g.depth = 9.0f;
            break;
        }
        }
        // The bots hold their line through every gate: the free band takes in all of it.
        const auto [botLow, botHigh] = BotLine(s - kGateReach, s + kGateReach);
        // This can only widen the band: a window from -6 to 0.5 with bots between -5 and 1.6
        // becomes -6 to 1.6, for the player as well.
        g.low = std::min(g.low, botLow);
        g.high = std::max(g.high, botHigh);
        return g;
    }

    // Walks along the path, from 40 or a little more to 34 before its end, and keeps a gate where
    // it lies outside the booster clearings and can be reached from the gate before. A rejected
    // place moves s on, and kind and heights are drawn afresh.
    void PlanGates() {
        // Stands for the take-off: a band of one unit around the start height, without depth, so
        // the first gate has to pass the same slope test.
        Gate previous{LevelGate::Kind::Climb, 0.0f, points_.front().y - 0.5f, points_.front().y + 0.5f, 0.0f};
        float s = 40.0f + rng_.Range(0.0f, 8.0f);
        const float last = path_->length() - 34.0f;
        int sameInRow = 0;
        // With sameInRow at 0 this starting value cannot force the kind of the first gate.
        LevelGate::Kind lastKind = LevelGate::Kind::Window;
        while (s < last) {
            if (InClearing(s, 10.0f)) {
                // Lands 0.5 past the margin, so the test above does not find the same clearing
                // again. The loop then checks the path's end before anything is drawn.
                for (const auto& [a, b] : clearings_)
                    if (s > a - 10.0f && s < b + 10.0f) s = b + 10.5f;
                continue;
            }
            LevelGate::Kind kind = rng_.Chance(0.5f) ? LevelGate::Kind::Climb : LevelGate::Kind::Dive;
            if (rng_.Chance(tune_.windowChance)) kind = LevelGate::Kind::Window;
            // Allows two of a kind in a row. A third climb becomes a dive; a third dive or window
            // becomes a climb.
            if (kind == lastKind && sameInRow >= 2)
                kind = kind == LevelGate::Kind::Climb ? LevelGate::Kind::Dive : LevelGate::Kind::Climb;
            Gate g = MakeBand(kind, s);
            // The bird must be able to change height between the two gates at a gentle slope; move on if not.
            float free = (g.s - g.depth * 0.5f) - (previous.s + previous.depth * 0.5f);
            // Overlapping bands need no height change. Otherwise the need is the gap between them:
            // from a band of 0 to 8 to one of -12 to -6 it is 6.
            float need = std::max({g.low - previous.high, previous.low - g.high, 0.0f});
            // With 5 free units a change of 3 is allowed, so a need of 6 moves s by 10 - 5 + 1 =
            // 6. A negative free, where the two depths overlap, also fails and moves s on.
            if (need > kSlope * free) {
                s += need / kSlope - free + 1.0f;
                continue;
            }
            sameInRow = kind == lastKind ? sameInRow + 1 : 1;
            lastKind = kind;
            gates_.push_back(g);
            previous = g;
            s += tune_.spacing * rng_.Range(0.85f, 1.15f);
        }
    }

    // Scales first, then rotates, then moves. It has to match the position, rotation and scale
    // written to the scene, or SpanNear would measure a mesh that stands elsewhere.
    glm::mat4 Model(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) const {
        return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
    }

    std::shared_ptr<const Engine::Mesh> Mesh(const std::string& kind, const ordered_json& params) {
        // Kind and parameters together identify a mesh, so equal ones count once in the summary.
        meshKinds_.insert(kind + params.dump());
        return Engine::MeshLibrary::Get(kind, params);
    }

    // The highest and lowest points of a placed mesh over the bird's line near distance s.
    ColumnSpan SpanNear(const Placed& placed, float s, float reach) const {
        // Samples every 0.5 along the path on three lines half a unit apart, slightly wider than
        // the bird. A mesh that no sample meets leaves bottom at 1e9 and top at -1e9, which a min
        // or max over several pieces ignores.
        MeshColumns columns(*placed.mesh, placed.model, 2.0f);
        ColumnSpan span{1e9f, -1e9f};
        for (float ds = -reach; ds <= reach; ds += 0.5f) {
            glm::vec3 p = path_->PointAt(s + ds), side = glm::normalize(glm::cross(glm::vec3(0, 1, 0), path_->DirectionAt(s + ds, true)));
            for (float off : {-0.5f, 0.0f, 0.5f}) {
                glm::vec3 q = p + side * off;
                if (auto c = columns.Span(q.x, q.z)) {
                    span.bottom = std::min(span.bottom, c->bottom);
                    span.top = std::max(span.top, c->top);
                }
            }
        }
        return span;
    }

    // The same shape as a deadly trigger, solid and untagged, so a crashed bird falling under the physics comes
    // to rest on it. Flying birds are kinematic and never meet static solids; only the trigger kills.
    static ordered_json SolidTwin(const std::string& name, ordered_json collider) {
        // A child at its parent's origin, so it takes on the obstacle's place, turn and scale.
        ordered_json o = Object(name + " solid", glm::vec3(0.0f));
        collider["dynamicOnly"] = true;
        o["components"] = ordered_json::array({std::move(collider)});
        return o;
    }

    // The renderer names the mesh by kind and params, while the colliders take their shape from
    // placed.mesh. Both must describe the same mesh, or the bird would die where nothing is seen.
    // The position, rotation and scale must likewise be those placed.model was made from.
    ordered_json Obstacle(const std::string& name, const Placed& placed, const std::string& kind, const ordered_json& params,
                          const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
        ordered_json o = Object(name, position);
        o["tag"] = "Death";
        o["rotation"] = Rotation(rotation);
        if (scale != glm::vec3(1.0f)) o["scale"] = Vec(scale);
        o["components"] = ordered_json::array({Renderer(kind, params), MeshCollider(*placed.mesh, true)});
        o["children"] = ordered_json::array({SolidTwin(name, MeshCollider(*placed.mesh, false))});
        return o;
    }

    // A stack of dark rocks on the ground whose top is exactly `top` along the bird's line.
    void RockStack(ordered_json& out, float s, float top, const std::string& name) {
        const glm::vec3 p = path_->PointAt(s);
        const glm::vec3 dir = path_->DirectionAt(s, true);
        float ground = GroundAt(p.x, p.z);
        struct Piece {
            std::shared_ptr<const Engine::Mesh> mesh;
            ordered_json params;
            glm::vec3 position;
            glm::quat rotation;
            float scale;
        };
        std::vector<Piece> pieces;
        float radius = rng_.Range(5.5f, 6.5f), base = ground - 1.5f, stackTop = base;
        // Stacks until the estimated top passes the wanted one by 0.5, with six rocks at most.
        // Each radius is 0.74 of the one before: 6, 4.44, 3.29 and so on.
        while (stackTop < top + 0.5f && pieces.size() < 6) {
            int variant = rng_.Int(1, 4);
            ordered_json params{{"radius", 1}, {"seed", variant}, {"color", Color(variant % 2 ? palette_.obstacle : palette_.obstacleAlt)}};
            auto mesh = Mesh("rock", params);
            const Engine::Bounds& b = mesh->bounds();
            // The first rock starts 1.5 under the ground. Each further one sinks into the rock
            // below by 35% of its own height.
            float bottom = pieces.empty() ? base : stackTop - 0.35f * (b.max.y - b.min.y) * radius;
            glm::vec3 at = p + glm::cross(glm::vec3(0, 1, 0), dir) * rng_.Range(-0.6f, 0.6f);
            at.y = bottom - b.min.y * radius;
            pieces.push_back({mesh, params, at, Heading(dir) * glm::angleAxis(rng_.Range(0.0f, 2.0f * kPi), glm::vec3(0, 1, 0)), radius});
            stackTop = at.y + b.max.y * radius;
            radius *= 0.74f;
        }
        // Sink the whole stack so its highest point on the bird's line is the gate's floor.
        float highest = -1e9f;
        for (const Piece& piece : pieces) {
            Placed placed{piece.mesh, Model(piece.position, piece.rotation, glm::vec3(piece.scale))};
            // The bounds used for stacking may peak beside the bird's line. What counts is the
            // highest surface near that line, so each rock is measured over its radius plus 1
            // either way.
            highest = std::max(highest, SpanNear(placed, s, piece.scale + 1.0f).top);
        }
        // A stack measured at -1.2 for a wanted top of -2 moves by -0.8. The pieces move together,
        // so their overlaps stay.
        float shift = top - highest;
        for (size_t i = 0; i < pieces.size(); ++i) {
            Piece& piece = pieces[i];
            piece.position.y += shift;
            Placed placed{piece.mesh, Model(piece.position, piece.rotation, glm::vec3(piece.scale))};
            out.push_back(Obstacle(name + " rock " + std::to_string(i + 1), placed, "rock", piece.params, piece.position,
                                   piece.rotation, glm::vec3(piece.scale)));
        }
    }

    // An arch across the path standing on the ground: its underside on the bird's line is `bottom`, its top at
    // least `top`.
    void Arch(ordered_json& out, float s, float bottom, float top, const std::string& name, const glm::vec4& color) {
        const glm::vec3 p = path_->PointAt(s);
        const glm::vec3 dir = path_->DirectionAt(s, true), side = glm::cross(glm::vec3(0, 1, 0), dir);
        const int segments = 9;
        // Nine segments of 20 degrees make the half circle, so the middle one runs from 80 to 100
        // degrees and its underside lies at sin(80), about 0.985 of the radius. The 4 is (segments
        // - 1) / 2; an even number would put an edge at the top.
        const float chord = std::sin(4.0f * kPi / static_cast<float>(segments));  // the top segment's flat underside
        float guess = 14.0f;
        // Takes the lowest ground at the middle and 14 to either side, less 1.5, to bed the feet
        // on a slope. The 14 is a guess because the real width is worked out from base.
        float base = std::min({GroundAt(p.x, p.z), GroundAt(p.x + side.x * guess, p.z + side.z * guess),
                               GroundAt(p.x - side.x * guess, p.z - side.z * guess)}) - 1.5f;
        // With base at -25 and bottom at -5 the inner radius is 20 / 0.985, about 20.3.
        float inner = (bottom - base) / chord;
        float outer = std::max(inner + 5.0f, (top - base) / chord);
        // Rounding to half units moves the outer edge by at most 0.25; the underside stays exact.
        float thickness = std::round((outer - inner) * 2.0f) / 2.0f;
        outer = inner + thickness;
        // Leaves at least 10 of opening to each side of the path, and more under a tall arch.
        float halfWidth = thickness + std::max(10.0f, 0.45f * outer);
        float depth = std::round(rng_.Range(4.5f, 6.5f) * 2.0f) / 2.0f;
        ordered_json params{{"width", Round(halfWidth * 2.0f, 1)}, {"height", Round(outer, 3)}, {"thickness", Round(thickness, 3)},
                            {"depth", Round(depth, 1)}, {"segments", segments}, {"color", Color(color)}};
        auto mesh = Mesh("arch", params);
        glm::vec3 at(p.x, base, p.z);
        glm::quat rotation = Heading(dir);
        Placed placed{mesh, Model(at, rotation, glm::vec3(1.0f))};
        out.push_back(Obstacle(name, placed, "arch", params, at, rotation, glm::vec3(1.0f)));
    }

    // A six-sided dark pillar on the bird's line whose flat top is `top`, with shorter or taller ones beside it.
    void Pillars(ordered_json& out, float s, float top, const std::string& name) {
        const glm::vec3 p = path_->PointAt(s);
        const glm::vec3 dir = path_->DirectionAt(s, true), side = glm::cross(glm::vec3(0, 1, 0), dir);
        // One unit cylinder serves all pillars through its scale. Its top is flat, so the height
        // can be set directly, without the measuring that RockStack needs.
        ordered_json params{{"radius", 1}, {"height", 1}, {"segments", 6}, {"color", Color(palette_.obstacle)}};
        auto mesh = Mesh("cylinder", params);
        auto pillar = [&](const glm::vec3& foot, float radius, float height, const std::string& label) {
            float bottom = GroundAt(foot.x, foot.z) - 2.0f;
            // With the ground at -25 and a wanted top of -3, bottom is -27, h is 24 and the centre
            // lies at -15.
            float h = height - bottom;
            glm::vec3 at(foot.x, bottom + h * 0.5f, foot.z);
            glm::quat rotation = Heading(dir) * glm::angleAxis(rng_.Range(0.0f, kPi), glm::vec3(0, 1, 0));
            glm::vec3 scale(radius, h, radius);
            out.push_back(Obstacle(label, Placed{mesh, Model(at, rotation, scale)}, "cylinder", params, at, rotation, scale));
        };
        float radius = rng_.Range(2.6f, 3.4f);
        pillar(p, radius, top, name);
        float offset = radius;
        for (int i = 0; i < 2; ++i) {
            float r = rng_.Range(1.8f, 3.0f);
            float sign = i == 0 ? 1.0f : -1.0f;
            // Both radii plus at least 0.8, so a side pillar does not touch the middle one.
            float o = offset + r + rng_.Range(0.8f, 3.0f);
            pillar(p + side * sign * o, r, top + rng_.Range(-4.0f, 9.0f), name + " side " + std::to_string(i + 1));
        }
    }

    // A slab of rock across the canyon: its underside is `bottom` and its top at least `top`.
    void Bridge(ordered_json& out, float s, float bottom, float top, const std::string& name) {
        const glm::vec3 p = path_->PointAt(s);
        const glm::vec3 dir = path_->DirectionAt(s, true);
        ordered_json params{{"size", {1, 1, 1}}, {"color", Color(palette_.obstacleAlt)}};
        auto mesh = Mesh("box", params);
        // The underside is exact; when the slab would be thinner than 4, the extra goes on top.
        float height = std::max(top - bottom, 4.0f);
        // Half of 58 is 29, more than the 21 to 26 from the path where PlaceCanyon begins its
        // walls, so the ends reach into them.
        glm::vec3 scale(58.0f, height, rng_.Range(5.0f, 7.0f));
        glm::vec3 at(p.x, bottom + height * 0.5f, p.z);
        glm::quat rotation = Heading(dir);
        ordered_json o = Object(name, at);
        o["tag"] = "Death";
        o["rotation"] = Rotation(rotation);
        o["scale"] = Vec(scale);
        o["components"] = ordered_json::array({Renderer("box", params), {{"type", "BoxCollider"}, {"isTrigger", true}}});
        o["children"] = ordered_json::array({SolidTwin(name, {{"type", "BoxCollider"}})});
        out.push_back(o);
    }

    // Turns each band into obstacles, with surfaces kClearance outside it: a band of -6 to 1 puts
    // a rock top at -7.25 and an underside at 2.25. Climb gates block from below, dive gates from
    // above, windows from both. The summary keeps the bands themselves.
    void PlaceGates() {
        int number = 0;
        for (const Gate& g : gates_) {
            ++number;
            std::string name = "Gate " + std::to_string(number);
            const float above = Ceiling(g.s) + 0.3f + 0.8f;  // the bird's centre stays under the ceiling: no way over this
            const bool meadow = recipe_.world == 0;
            switch (g.kind) {
            case LevelGate::Kind::Climb:
                if (meadow) RockStack(obstacles_, g.s, g.low - kClearance, name);
                else Pillars(obstacles_, g.s, g.low - kClearance, name);
                break;
            case LevelGate::Kind::Dive:
                // In the meadows the condition is settled before rng_.Chance, so no number is
                // drawn there. Swapping the two sides would change the meadow levels of existing
                // seeds.
                if (meadow || rng_.Chance(0.4f)) Arch(obstacles_, g.s, g.high + kClearance, above, name, meadow ? palette_.obstacleAlt : palette_.obstacleAlt);
                else Bridge(obstacles_, g.s, g.high + kClearance, above, name);
                break;
            case LevelGate::Kind::Window:
                if (meadow) {
                    Arch(obstacles_, g.s, g.high + kClearance, above, name + " arch", palette_.obstacleAlt);
                    RockStack(obstacles_, g.s, g.low - kClearance, name);
                } else {
                    Bridge(obstacles_, g.s, g.high + kClearance, above, name + " bridge");
                    Pillars(obstacles_, g.s, g.low - kClearance, name);
                }
                break;
            }
            summary_.gates.push_back({g.kind, g.s, g.low, g.high});
        }
    }

    // ---- collectibles -----------------------------------------------------------------------------------

    void PlaceCollectibles() {
        struct Spot {
            float s, y;
        };
        std::vector<Spot> spots;
        // At a climb or dive gate the coin hangs 1.8 inside the edge next to the obstacle, so
        // taking it means passing close by. In a window it hangs in the middle.
        auto bandSpot = [](const Gate& g) {
            switch (g.kind) {
            case LevelGate::Kind::Climb: return g.low + 1.8f;
            case LevelGate::Kind::Dive: return g.high - 1.8f;
            default: return (g.low + g.high) * 0.5f;
            }
        };
        for (size_t i = 0; i < gates_.size(); ++i) {
            // n gates give 2n - 1 places: one in each gate and one halfway to the next, at the
            // mean of both heights.
            spots.push_back({gates_[i].s, bandSpot(gates_[i])});
            if (i + 1 < gates_.size())
                spots.push_back({(gates_[i].s + gates_[i + 1].s) * 0.5f, (bandSpot(gates_[i]) + bandSpot(gates_[i + 1])) * 0.5f});
        }
        std::vector<Spot> usable;
        // Gates already keep 10 from the clearings, so this can only drop places between gates.
        for (const Spot& spot : spots)
            if (!InClearing(spot.s, 6.0f)) usable.push_back(spot);
        int count = std::min<int>(tune_.collectibles, static_cast<int>(usable.size()));
        ordered_json params{{"radius", 0.55}, {"tube", 0.16}, {"segments", 16}, {"sides", 6}, {"color", Color({1.0f, 0.84f, 0.3f, 1})}};
        meshKinds_.insert("torus" + params.dump());
        for (int i = 0; i < count; ++i) {
            // Spreads the coins evenly from the first place to the last: 6 coins over 13 places
            // take 0, 2, 5, 7, 10 and 12. As count is at most usable.size(), no place is taken
            // twice. A single coin avoids the division by zero, and without places the loop does
            // not run.
            size_t pick = count == 1 ? 0 : static_cast<size_t>(std::lround(static_cast<float>(i) * static_cast<float>(usable.size() - 1) /
                                                                            static_cast<float>(count - 1)));
            const Spot& spot = usable[pick];
            glm::vec3 at = path_->PointAt(spot.s);
            at.y = spot.y;
            ordered_json o = Object("Coin " + std::to_string(i + 1), at);
            o["tag"] = "Collect";
            o["rotation"] = Rotation(Heading(path_->DirectionAt(spot.s, true)));
            ordered_json renderer = Renderer("torus", params);
            renderer["material"] = {{"name", "Coin"}, {"color", {1, 1, 1, 1}}, {"emission", {0.55, 0.4, 0.08, 1}}, {"smoothness", 0.8}};
            o["components"] = ordered_json::array({{{"type", "CollectibleView"}, {"Amount", 1}, {"Icon", "coin"}},
                                                   renderer,
                                                   {{"type", "SphereCollider"}, {"radius", 0.75}, {"isTrigger", true}},
                                                   {{"type", "Spinner"}, {"DegreesPerSecond", 140}}});
            collectibles_.push_back(o);
        }
        summary_.collectibles = count;
    }

    // ---- scenery ----------------------------------------------------------------------------------------

    // Whether (x, z) is at least `gap` away from both paths and clear of the gates and the landing place.
    bool Clear(float x, float z, float gap) const {
        // The landing curve is tested at steps of 0.05, roughly 2 to 3 units apart, which is fine
        // enough for the gaps of 8 and more used here. The landing spot itself gets 12 more than
        // the gap.
        float along = 0.0f;
        if (path_->HorizontalDistance(x, z, &along) < gap) return false;
        for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
            glm::vec3 q = landing_.PointAt(t);
            if (std::hypot(q.x - x, q.z - z) < gap) return false;
        }
        return std::hypot(landingSpot_.x - x, landingSpot_.z - z) > gap + 12.0f;
    }

    // A point of the ground near the path: far more often close to it than out by the edges.
    bool ScatterPoint(float minGap, float spread, glm::vec3& out) {
        // After 20 failed tries the result is false and out is untouched, so callers must skip
        // that item.
        for (int attempt = 0; attempt < 20; ++attempt) {
            float s = rng_.Range(-60.0f, path_->length() + 130.0f);  // also round the start and past the landing
            glm::vec3 p = path_->PointAt(s);
            glm::vec3 dir = path_->DirectionAt(std::clamp(s, 0.0f, path_->length()), true);
            // Beyond either end the line goes straight on in the end's direction: s = -20 lies 20
            // behind the start.
            if (s < 0.0f || s > path_->length()) p += dir * (s < 0.0f ? s : s - path_->length());
            glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), dir);
            // Multiplying two draws pulls points towards the path: 0.5 and 0.5 with a spread of
            // 130 give 32.5, not 65.
            float off = (rng_.Chance(0.5f) ? 1.0f : -1.0f) * (minGap + spread * rng_.Unit() * rng_.Unit());
            glm::vec3 q = p + side * off;
            // A point well away from its own place on the path may still be close to another bend
            // or to the landing.
            if (!Clear(q.x, q.z, minGap)) continue;
            q.y = GroundAt(q.x, q.z);
            out = q;
            return true;
        }
        return false;
    }

    // Scenery gets a renderer but no collider, so a bird would pass through it. The callers must
    // keep it away from the paths.
    void Decor(const std::string& name, const std::string& kind, const ordered_json& params, const glm::vec3& at,
               const glm::quat& rotation, const glm::vec3& scale, bool shadows = true) {
        meshKinds_.insert(kind + params.dump());
        ordered_json o = Object(name, at);
        o["rotation"] = Rotation(rotation);
        if (scale != glm::vec3(1.0f)) o["scale"] = Vec(scale);
        o["components"] = ordered_json::array({Renderer(kind, params, shadows)});
        scenery_.push_back(o);
    }

    glm::quat Spin() { return glm::angleAxis(rng_.Range(0.0f, 2.0f * kPi), glm::vec3(0, 1, 0)); }

    // Item numbers follow the path's length: 330 units give 165 tries for trees, 55 for bushes and
    // 20 for stones. A failed ScatterPoint drops the item, so the summary counts what was really
    // placed.
    void PlaceMeadow() {
        std::vector<ordered_json> trees;
        // Four tree meshes, two pines and two others, are shared by all the trees; turn and scale
        // vary per tree. The random index below must stay within this list.
        for (int v = 0; v < 4; ++v)
            trees.push_back({{"height", v < 2 ? 9 : 7}, {"pine", v < 2}, {"seed", v + 1},
                             {"trunk", Color(palette_.trunk)}, {"leaf", Color(v % 2 ? palette_.leafAlt : palette_.leaf)}});
        int count = static_cast<int>(path_->length() * 0.5f);
        for (int i = 0; i < count; ++i) {
            glm::vec3 at;
            if (!ScatterPoint(10.0f, 130.0f, at)) continue;
            at.y -= 0.3f;
            Decor("Tree", "tree", trees[static_cast<size_t>(rng_.Int(0, 3))], at, Spin(), glm::vec3(rng_.Range(0.8f, 1.5f)));
        }
        ordered_json bush{{"radius", 1}, {"subdivisions", 0}, {"color", Color(palette_.shrub)}};
        for (int i = 0; i < count / 3; ++i) {
            glm::vec3 at;
            if (!ScatterPoint(8.0f, 90.0f, at)) continue;
            float r = rng_.Range(1.0f, 2.2f);
            Decor("Bush", "sphere", bush, at, Spin(), glm::vec3(r, r * 0.7f, r));
        }
        ordered_json stone{{"radius", 1}, {"seed", 9}, {"color", Color(palette_.stone)}};
        for (int i = 0; i < count / 8; ++i) {
            glm::vec3 at;
            if (!ScatterPoint(12.0f, 110.0f, at)) continue;
            float r = rng_.Range(1.2f, 3.5f);
            Decor("Stone", "rock", stone, at - glm::vec3(0, r * 0.3f, 0), Spin(), glm::vec3(r));
        }
        summary_.scenery = static_cast<int>(scenery_.size());
    }

    // Builds walls along both sides, mesas further out and small pieces near the path. Each wall
    // colour has one unit box that is scaled per block, which keeps the number of meshes low.
    void PlaceCanyon() {
        const glm::vec4 layers[3] = {palette_.wallA, palette_.wallB, palette_.wallC};
        std::vector<ordered_json> boxes;
        for (const glm::vec4& c : layers) boxes.push_back({{"size", {1, 1, 1}}, {"color", Color(c)}});
        // Walls: rows of layered blocks either side of the path, kept clear of both paths.
        for (float s = -30.0f; s < path_->length() + 50.0f; s += rng_.Range(9.0f, 13.0f)) {
            glm::vec3 p = path_->PointAt(s);
            glm::vec3 dir = path_->DirectionAt(std::clamp(s, 0.0f, path_->length()), true);
            if (s < 0.0f || s > path_->length()) p += dir * (s < 0.0f ? s : s - path_->length());
            glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), dir);
            for (float sign : {-1.0f, 1.0f}) {
                // Blocks are 11 to 16 deep and rows follow 9 to 13 apart, so neighbours often
                // overlap into a closed wall.
                float width = rng_.Range(9.0f, 14.0f), deep = rng_.Range(11.0f, 16.0f);
                float gap = rng_.Range(21.0f, 26.0f);
                glm::vec3 at = p + side * sign * (gap + width * 0.5f);
                // Drops a block where a bend or the landing comes too near. With a gap of 22 and a
                // width of 10 the centre lies 27 out and needs 26 clear; the spare 1 allows for
                // the path's curve.
                if (!Clear(at.x, at.z, gap + width * 0.5f - 1.0f)) continue;
                float ground = GroundAt(at.x, at.z) - 1.0f;
                float height = rng_.Range(26.0f, 44.0f);
                glm::quat turn = Heading(dir) * glm::angleAxis(rng_.Range(-0.12f, 0.12f), glm::vec3(0, 1, 0));
                float lower = height * rng_.Range(0.55f, 0.7f);
                Decor("Wall", "box", boxes[static_cast<size_t>(rng_.Int(0, 2))], {at.x, ground + lower * 0.5f, at.z}, turn,
                      {width, lower, deep});
                // The upper block is smaller, shifted up to 2.5 towards the path, and stands on
                // the lower one, so together they reach height.
                glm::vec3 top = at - side * sign * rng_.Range(0.0f, 2.5f);
                Decor("Wall", "box", boxes[static_cast<size_t>(rng_.Int(0, 2))], {top.x, ground + lower + (height - lower) * 0.5f, top.z},
                      turn, {width * rng_.Range(0.65f, 0.9f), height - lower, deep * rng_.Range(0.7f, 0.95f)});
            }
        }
        // Mesas on the skyline.
        for (int i = 0; i < 14; ++i) {
            glm::vec3 at;
            if (!ScatterPoint(70.0f, 90.0f, at)) continue;
            // The lower box runs from 2 under the ground to h - 2, the smaller upper one from
            // there to h + 8. With h at 40 they meet at 38, so both offsets must change together.
            float w = rng_.Range(20.0f, 40.0f), h = rng_.Range(30.0f, 60.0f);
            Decor("Mesa", "box", boxes[static_cast<size_t>(rng_.Int(0, 2))], at + glm::vec3(0, h * 0.5f - 2.0f, 0), Spin(), {w, h, w * 0.8f});
            Decor("Mesa", "box", boxes[static_cast<size_t>(rng_.Int(0, 2))], at + glm::vec3(0, h + 3.0f, 0), Spin(), {w * 0.7f, 10.0f, w * 0.55f});
        }
        ordered_json column{{"radius", 1}, {"height", 1}, {"segments", 6}, {"color", Color(palette_.wallB)}};
        ordered_json shrub{{"radius", 1}, {"subdivisions", 0}, {"color", Color(palette_.shrub)}};
        ordered_json stone{{"radius", 1}, {"seed", 11}, {"color", Color(palette_.stone)}};
        // These pieces lie 8 to 22 to the side, mostly in front of the walls, which begin 21 or
        // more from the path.
        int count = static_cast<int>(path_->length() * 0.12f);
        for (int i = 0; i < count; ++i) {
            glm::vec3 at;
            if (ScatterPoint(9.0f, 12.0f, at)) {
                float h = rng_.Range(6.0f, 16.0f), r = rng_.Range(1.0f, 2.2f);
                Decor("Spire", "cylinder", column, at + glm::vec3(0, h * 0.5f - 1.0f, 0), Spin(), {r, h, r});
            }
            if (ScatterPoint(8.0f, 14.0f, at)) {
                float r = rng_.Range(0.7f, 1.5f);
                Decor("Shrub", "sphere", shrub, at, Spin(), {r, r * 0.6f, r});
            }
            if (ScatterPoint(8.0f, 14.0f, at)) {
                float r = rng_.Range(0.8f, 2.5f);
                Decor("Stone", "rock", stone, at - glm::vec3(0, r * 0.3f, 0), Spin(), glm::vec3(r));
            }
        }
        summary_.scenery = static_cast<int>(scenery_.size());
    }

    // ---- the scene file ---------------------------------------------------------------------------------

    ordered_json SplineObject(const std::string& id, const std::string& name, const Engine::BezierCurve& curve,
                              ordered_json extraComponents) {
        // The object stands at the origin, so a child's position is the knot's world position.
        // Children follow the order of the knots. Handles are written relative to their knot,
        // while BezierKnot holds absolute points.
        ordered_json o = Object(name, glm::vec3(0.0f), id);
        ordered_json components = ordered_json::array({{{"type", "BezierSpline"}}});
        for (auto& c : extraComponents) components.push_back(c);
        o["components"] = components;
        ordered_json children = ordered_json::array();
        for (size_t i = 0; i < curve.Knots.size(); ++i) {
            const Engine::BezierKnot& k = curve.Knots[i];
            ordered_json point = Object(name + " " + std::to_string(i), k.position);
            point["components"] = ordered_json::array(
                {{{"type", "BezierPoint"}, {"handleIn", Vec(k.handleIn - k.position)}, {"handleOut", Vec(k.handleOut - k.position)}}});
            children.push_back(point);
        }
        o["children"] = children;
        return o;
    }

    // Writes the finished level as scene objects. References go by id, so an id given to Object
    // must match the Ref that names it. No random numbers are drawn here, so objects can be added
    // without changing the course.
    ordered_json Assemble() {
        const glm::vec3 start = points_.front();
        const glm::vec3 startDir = path_->DirectionAt(0.0f, true);
        const glm::vec3 startSide = glm::cross(glm::vec3(0, 1, 0), startDir);
        const std::string config = "config/Configuration.json";
        ordered_json objects = ordered_json::array();

        ordered_json level = Object("Level", glm::vec3(0.0f), "level");
        // Game, SceneData and AnimationInfo sit on one object, which is why two of them are
        // referred to by the level's own id.
        level["components"] = ordered_json::array({
            {{"type", "Game"}, {"Configuration", config}, {"SceneData", Ref("level")}},
            {{"type", "SceneData"}, {"BezierSpline", Ref("flightPath")}, {"maxHeight", LevelGenerator::MaxHeight}, {"AnimationInfo", Ref("level")}},
            {{"type", "AnimationInfo"}, {"Camera", Ref("mainCamera")}, {"StartCamera", Ref("startCamera")},
             {"FollowCamera", Ref("followCamera")}, {"LandingCamera", Ref("landingCamera")},
             {"landingCameraPath", Ref("landingTrack")}, {"LandingSpline", Ref("landingPath")}},
        });
        objects.push_back(level);

        ordered_json camera = Object("Main Camera", start - startDir * 8.0f + glm::vec3(0, 3, 0), "mainCamera");
        camera["tag"] = "MainCamera";
        camera["components"] = ordered_json::array({{{"type", "Camera"}, {"fieldOfView", 60}, {"keepWidthBelowAspect", 0.5625}, {"far", 700}},
                                                    {{"type", "CameraBrain"}, {"BlendTime", 1.2}, {"Blend", "EaseInOut"}}});
        objects.push_back(camera);

        ordered_json mark = Object("Start Mark", start, "startMark");
        objects.push_back(mark);
        ordered_json startCamera = Object("Start Camera", start + startDir * 6.5f + startSide * 2.8f + glm::vec3(0, 1.6f, 0), "startCamera");
        startCamera["components"] = ordered_json::array({{{"type", "VirtualCamera"}, {"Priority", 20}, {"Body", "Fixed"},
                                                          {"LookAt", Ref("startMark")}, {"LookAtOffset", {0, 0.2, 0}},
                                                          {"AimDamping", 0}, {"FieldOfView", 55}}});
        objects.push_back(startCamera);
        ordered_json follow = Object("Follow Camera", start - startDir * 8.0f + glm::vec3(0, 3, 0), "followCamera");
        follow["components"] = ordered_json::array({{{"type", "VirtualCamera"}, {"Priority", 10}, {"Body", "Follow"},
                                                     {"FollowSpace", "Heading"}, {"FollowOffset", {0, 2.6, -7.5}},
                                                     {"LookAtOffset", {0, 0.6, 0}}, {"LookAheadTime", 0.5}, {"FieldOfView", 62}}});
        objects.push_back(follow);

        // The landing camera rides from behind the finish round to the side of the landing place.
        const glm::vec3 end = points_.back(), side = glm::cross(glm::vec3(0, 1, 0), finishDir_);
        Engine::BezierCurve track;
        // Built from the landing curve and finishDir_, so the track follows when MakeLanding
        // changes. The points lie 3, 13 and 10 to the side.
        std::vector<glm::vec3> trackPoints = {end - finishDir_ * 8.0f + side * 3.0f + glm::vec3(0, 3.0f, 0),
                                              landing_.Knots[1].position + side * 13.0f + glm::vec3(0, 4.5f, 0),
                                              landingSpot_ + finishDir_ * 11.0f + side * 10.0f + glm::vec3(0, 3.5f, 0)};
        track.Knots = SmoothKnots(trackPoints);
        ordered_json landingCamera = Object("Landing Camera", trackPoints.front(), "landingCamera");
        landingCamera["components"] = ordered_json::array({{{"type", "VirtualCamera"}, {"Priority", 5}, {"Body", "TrackedDolly"},
                                                            {"Track", Ref("landingTrack")}, {"PathPosition", 0},
                                                            {"LookAtOffset", {0, 0.3, 0}}, {"LookAheadTime", 0},
                                                            {"AimDamping", 0.15}, {"FieldOfView", 50}}});
        objects.push_back(landingCamera);
        objects.push_back(SplineObject("landingTrack", "Landing Camera Track", track,
                                       ordered_json::array({{{"type", "DollyTrack"}, {"PositionUnits", "Distance"}}})));
        objects.push_back(SplineObject("flightPath", "Flight Path", curve_,
                                       ordered_json::array({{{"type", "FlyPathInfo"}, {"Configuration", config}}})));
        objects.push_back(SplineObject("landingPath", "Landing Path", landing_, ordered_json::array()));

        // Sun and sky.
        float pitch = palette_.sunPitch * kPi / 180.0f, yaw = palette_.sunYaw * kPi / 180.0f;
        // Pitch is applied first, then yaw about the vertical, so changing the heading leaves the
        // sun's height alone.
        glm::quat sunTurn = glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * glm::angleAxis(pitch, glm::vec3(1, 0, 0));
        ordered_json sun = Object("Sun", glm::vec3(0, 60, 0));
        sun["rotation"] = Rotation(sunTurn);
        sun["components"] = ordered_json::array({{{"type", "Light"}, {"color", Color(palette_.sun)}, {"intensity", Round(palette_.sunIntensity)},
                                                  {"shadows", true}, {"shadowStrength", 0.5}, {"shadowDistance", 90}}});
        objects.push_back(sun);
        ordered_json sky = Object("Sky", glm::vec3(0.0f));
        // The fog ends at 330 or 300, well short of the main camera's far distance of 700, so
        // distant scenery fades out before it is cut off.
        sky["components"] = ordered_json::array({{{"type", "RenderSettings"}, {"skyTop", Color(palette_.skyTop)},
                                                  {"skyHorizon", Color(palette_.skyHorizon)}, {"skyGround", Color(palette_.skyGround)},
                                                  {"fog", true}, {"fogColor", Color(palette_.fog)}, {"fogStart", palette_.fogStart},
                                                  {"fogEnd", palette_.fogEnd}, {"ambientSky", Color(palette_.ambientSky)},
                                                  {"ambientGround", Color(palette_.ambientGround)}}});
        objects.push_back(sky);

        // Ground: the whole landscape is drawn; near the paths it also kills a bird that flies into it.
        ordered_json ground = Object("Ground", terrainCentre_, "ground");
        ground["tag"] = "Death";
        const LevelPathTable& path = *path_;
        const glm::vec3 centre = terrainCentre_;
        // Selects the terrain within kCorridor of either path for the colliders; the rest is drawn
        // only. c is in the mesh's own coordinates, so terrainCentre_ is added before comparing.
        auto nearPaths = [&](const glm::vec3& c) {
            float x = c.x + centre.x, z = c.z + centre.z;
            if (path.HorizontalDistance(x, z) < kCorridor) return true;
            for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
                glm::vec3 q = landing_.PointAt(t);
                if (std::hypot(q.x - x, q.z - z) < kCorridor) return true;
            }
            return false;
        };
        ground["components"] = ordered_json::array({Renderer("terrain", terrainParams_), MeshCollider(*terrainMesh_, true, nearPaths)});
        ground["children"] = ordered_json::array({SolidTwin("Ground", MeshCollider(*terrainMesh_, false, nearPaths))});
        objects.push_back(ground);
        // A solid floor just under the lowest ground, so a crashed bird comes to rest.
        ordered_json floor = Object("Floor", centre + glm::vec3(0, -0.6f, 0));
        // The box is 1 high and centred 0.6 below the base, so its top lies at -24.1 in the
        // meadows. It stops 20 short of the terrain on each side.
        floor["components"] = ordered_json::array({{{"type", "BoxCollider"},
                                                    {"size", {Round(terrainParams_["width"].get<double>() - 40.0), 1,
                                                              Round(terrainParams_["depth"].get<double>() - 40.0)}}}});
        objects.push_back(floor);

        // A stone perch under the start, where the birds wait before take-off.
        float perchGround = GroundAt(start.x, start.z) - 1.0f, perchTop = start.y - 0.5f;
        ordered_json perchParams{{"radius", 1}, {"height", 1}, {"segments", 7}, {"color", Color(palette_.stone)}};
        // Added by hand, since the perch goes through neither Mesh() nor Decor().
        meshKinds_.insert("cylinder" + perchParams.dump());
        ordered_json perch = Object("Perch", {start.x, (perchGround + perchTop) * 0.5f, start.z});
        perch["scale"] = Vec({1.4f, perchTop - perchGround, 1.4f});
        perch["components"] = ordered_json::array({Renderer("cylinder", perchParams)});
        objects.push_back(perch);

        // The group stands at the origin, so its children keep the world positions they were built
        // with.
        auto group = [&](const std::string& name, ordered_json children) {
            ordered_json g = Object(name, glm::vec3(0.0f));
            g["children"] = std::move(children);
            objects.push_back(g);
        };
        group("Obstacles", obstacles_);
        group("Collectibles", collectibles_);
        group("Scenery", scenery_);

        ordered_json scene;
        // Records the recipe, so the level can be made again with the same arguments.
        scene["comment"] = "Made by skyvane-level generate --world " + std::to_string(recipe_.world) + " --index " +
                           std::to_string(recipe_.index) + " --seed " + std::to_string(recipe_.seed);
        scene["objects"] = objects;
        return scene;
    }

    LevelRecipe recipe_;
    LevelRandom rng_;
    const Palette& palette_;
    Tuning tune_;
    LevelSummary summary_;

    // The flight path's knots: front() is the start and back() the finish, where the landing
    // begins.
    std::vector<glm::vec3> points_;
    // Curves are looked up by a parameter from 0 to 1, path_ by distance. Booster places are
    // parameters, gate places are distances; mixing them up would shift a gate.
    Engine::BezierCurve curve_, landing_;
    std::unique_ptr<LevelPathTable> path_;
    std::vector<std::pair<float, float>> clearings_;
    std::vector<float> botLow_, botHigh_;  // the bots' envelope per kEnvelopeBin of path
    glm::vec3 landingSpot_{0.0f}, finishDir_{0, 0, 1};
    // landingGround_ is the height of the flattened disc, groundHigh_ the limit that dive bands
    // stay above before the bots widen them.
    float landingGround_ = 0.0f, groundHigh_ = 0.0f;

    ordered_json terrainParams_;
    std::shared_ptr<const Engine::Mesh> terrainMesh_;
    glm::vec3 terrainCentre_{0.0f};
    std::unique_ptr<MeshColumns> ground_;

    std::vector<Gate> gates_;
    ordered_json obstacles_ = ordered_json::array();
    ordered_json collectibles_ = ordered_json::array();
    ordered_json scenery_ = ordered_json::array();
    std::set<std::string> meshKinds_;
};

}  // namespace

// The checks come first because Builder makes none: PaletteFor would take an unknown world for the
// canyon, and a negative index would give a negative difficulty. Each call uses a fresh Builder.
GeneratedLevel LevelGenerator::Generate(const LevelRecipe& recipe) {
    if (recipe.world < 0 || recipe.world >= WorldCount)
        throw std::invalid_argument("world " + std::to_string(recipe.world) + " does not exist (0 meadows, 1 canyon)");
    if (recipe.index < 0) throw std::invalid_argument("the level index starts at 0");
    return Builder(recipe).Build();
}

// World 1 with index 4 gives 2000 + 68 + 3 = 2071. A change to this formula changes the levels
// made with default seeds.
uint32_t LevelGenerator::DefaultSeed(int world, int index) {
    return static_cast<uint32_t>(1000 * (world + 1) + 17 * index + 3);
}

// Unlike Generate, this accepts an unknown world and names it by its number, such as "world 2".
std::string LevelGenerator::WorldName(int world) {
    switch (world) {
    case 0: return "meadows";
    case 1: return "canyon";
    default: return "world " + std::to_string(world);
    }
}

}  // namespace Skyvane::LevelTool
