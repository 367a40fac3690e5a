/*
 * Turns a kind name and JSON parameters into a mesh, and keeps the result so that an equal request
 * gets the same object back. Get looks in the cache first, then finds the recipe for the kind,
 * runs it on a FieldReader and stores what it returns. The recipe table and the cache are
 * function-local statics shared by all callers; a game's own kinds and named meshes must be added
 * before a Get that names them. Terrain goes through TerrainShape both when the mesh is built and
 * when TerrainHeight is asked for a point, so the two agree on the ground.
 */
#include "engine/render/MeshLibrary.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/assets/FieldReader.hpp"
#include "engine/render/MeshBuilder.hpp"

namespace Skyvane::Engine {
namespace {

using Builder = MeshLibrary::Recipe;

// The by-value fallback is also the destination, so it comes back unchanged when the reader sets
// nothing.
glm::vec4 ReadColor(FieldReader& f, const char* name, glm::vec4 fallback) {
    f(name, fallback);
    return fallback;
}

// Hills from a few octaves of value noise, optionally pressed flat around given spots (landing places, lakes).
struct TerrainShape {
    float width = 200, depth = 200, amplitude = 8, featureSize = 40, base = 0;
    int octaves = 3;
    uint32_t seed = 1;
    std::vector<int> cells{40, 40};
    struct Flat {
        // The second component is a z coordinate, since the spot lies on the ground plane.
        glm::vec2 center{0};
        float radius = 10, height = 0;
    };
    std::vector<Flat> flats;

    // Reads the fields over the defaults above, then checks those that Height and the grid depend
    // on, so a constructed shape has two cell counts and a positive feature size.
    explicit TerrainShape(FieldReader& f) {
        f("width", width);
        f("depth", depth);
        f("cells", cells);
        f("amplitude", amplitude);
        f("featureSize", featureSize);
        f("octaves", octaves);
        f("seed", seed);
        f("base", base);
        // The size test comes first because the others index both elements. A grid of 500 by 500
        // is just accepted.
        if (cells.size() != 2 || cells[0] < 1 || cells[1] < 1 || cells[0] * cells[1] > 250000)
            throw AssetError(f.context().file(), f.path() + "/cells", "expected [cellsX, cellsZ], each at least 1");
        // Written as a negated comparison so that NaN is rejected too.
        if (!(featureSize > 0.0f)) throw AssetError(f.context().file(), f.path() + "/featureSize", "expected a number above 0");
        if (f.Has("flatten")) {
            const auto& list = f.json().at("flatten");
            if (!list.is_array()) throw AssetError(f.context().file(), f.path() + "/flatten", "expected an array");
            for (size_t i = 0; i < list.size(); ++i) {
                // The index goes into the path so that an error points at the exact entry.
                FieldReader r(list[i], f.context(), f.path() + "/flatten/" + std::to_string(i));
                Flat flat;
                r("center", flat.center);
                r("radius", flat.radius);
                r("height", flat.height);
                flats.push_back(flat);
            }
        }
    }

    // Sums noise layers of falling strength and size, scales the sum to the amplitude, then blends
    // in the flat spots in list order, so a later spot wins where two overlap.
    float Height(float x, float z) const {
        float h = 0, amp = 1, size = featureSize, total = 0;
        // At least one octave runs, so total is never zero in the division below.
        for (int o = 0; o < std::clamp(octaves, 1, 6); ++o) {
            // Each octave gets its own seed, otherwise the layers would repeat one pattern at
            // different scales.
            h += MeshBuilder::ValueNoise(x, z, size, seed + static_cast<uint32_t>(o) * 101u) * amp;
            total += amp;
            amp *= 0.45f;
            size *= 0.5f;
        }
        // Dividing by the summed weights (1 + 0.45 + 0.2025 = 1.6525 for three octaves) keeps the
        // hills between base and base + amplitude, however many octaves are used.
        h = base + amplitude * h / total;
        for (const Flat& flat : flats) {
            float d = std::sqrt((x - flat.center.x) * (x - flat.center.x) + (z - flat.center.y) * (z - flat.center.y));
            // 0 inside the radius, rising to 1 at about 1.6 times the radius: for radius 10, a
            // distance of 13 gives about 0.5. The small term avoids dividing by zero when the
            // radius is 0.
            float k = std::clamp((d - flat.radius) / (flat.radius * 0.6f + 1e-3f), 0.0f, 1.0f);
            // Smoothstep: the slope is zero at both ends, so the rim shows no crease.
            k = k * k * (3 - 2 * k);
            // With hills at 8, a spot at 2 and k = 0.5, the ground is at 5.
            h = flat.height + (h - flat.height) * k;
        }
        return h;
    }
};

Mesh BuildTerrain(FieldReader& f) {
    TerrainShape shape(f);
    glm::vec4 low = ReadColor(f, "low", {0.45f, 0.72f, 0.35f, 1}), high = ReadColor(f, "high", {0.7f, 0.8f, 0.45f, 1});
    glm::vec4 steep = ReadColor(f, "steep", {0.55f, 0.5f, 0.45f, 1}), peak = ReadColor(f, "peak", {0.95f, 0.95f, 0.97f, 1});
    // Measured above base, not from y = 0. The default needs the amplitude already read, so it
    // follows the shape.
    float peakLine = shape.amplitude * 0.85f;
    f("peakLine", peakLine);
    // Copied to locals so that the by-value capture below takes three numbers and not the whole
    // shape with its vectors.
    const float base = shape.base, amplitude = shape.amplitude;
    const uint32_t seed = shape.seed;
    auto color = [=](const glm::vec3& c, const glm::vec3& n) {
        // The lower limit on the divisor covers an amplitude of zero.
        float t = std::clamp((c.y - base) / std::max(amplitude, 1e-3f), 0.0f, 1.0f);
        glm::vec4 col = low + (high - low) * t;
        // Order matters: steep replaces the height blend, and peak replaces steep. A unit normal
        // with y below 0.8 means a slope of more than about 37 degrees.
        if (n.y < 0.8f) col = steep;
        if (c.y - base > peakLine) col = peak;
        float k = 0.94f + 0.12f * MeshBuilder::Hash01(MeshBuilder::CellKey(c.x * 7.0f), MeshBuilder::CellKey(c.z * 7.0f), seed);
        return glm::vec4(glm::min(glm::vec3(col) * k, glm::vec3(1.0f)), col.a);
    };
    // The height function refers to the local shape, so it is valid only while this call runs.
    return MeshBuilder::Terrain(shape.width, shape.depth, shape.cells[0], shape.cells[1],
                                [&shape](float x, float z) { return shape.Height(x, z); }, color);
}

// The built-in kinds, then those a game adds.
std::map<std::string, Builder>& builders() {
    // Built on first use, so AddKind works even when called during static initialisation
    // elsewhere. In each recipe the locals hold the defaults and the reader writes over them.
    static std::map<std::string, Builder> b = {
        {"box", [](FieldReader& f) {
             glm::vec3 size(1.0f);
             f("size", size);
             return MeshBuilder::Box(size, ReadColor(f, "color", MeshBuilder::White));
         }},
        {"sphere", [](FieldReader& f) {
             float radius = 0.5f;
             int subdivisions = 1;
             f("radius", radius);
             f("subdivisions", subdivisions);
             return MeshBuilder::Sphere(radius, subdivisions, ReadColor(f, "color", MeshBuilder::White));
         }},
        {"cylinder", [](FieldReader& f) {
             float radius = 0.5f, height = 1.0f;
             int segments = 12;
             f("radius", radius);
             f("height", height);
             f("segments", segments);
             return MeshBuilder::Cylinder(radius, height, segments, ReadColor(f, "color", MeshBuilder::White));
         }},
        {"cone", [](FieldReader& f) {
             float radius = 0.5f, height = 1.0f;
             int segments = 12;
             f("radius", radius);
             f("height", height);
             f("segments", segments);
             return MeshBuilder::Cone(radius, height, segments, ReadColor(f, "color", MeshBuilder::White));
         }},
        {"torus", [](FieldReader& f) {
             float radius = 1.0f, tube = 0.2f;
             int segments = 24, sides = 8;
             f("radius", radius);
             f("tube", tube);
             f("segments", segments);
             f("sides", sides);
             return MeshBuilder::Torus(radius, tube, segments, sides, ReadColor(f, "color", MeshBuilder::White));
         }},
        {"plane", [](FieldReader& f) {
             float width = 10, depth = 10;
             std::vector<int> cells{1, 1};
             f("width", width);
             f("depth", depth);
             f("cells", cells);
             // Must come before the indexing in the next statement.
             if (cells.size() != 2) throw AssetError(f.context().file(), f.path() + "/cells", "expected [cellsX, cellsZ]");
             return MeshBuilder::Plane(width, depth, cells[0], cells[1], ReadColor(f, "color", MeshBuilder::White));
         }},
        {"terrain", BuildTerrain},
        {"rock", [](FieldReader& f) {
             float radius = 1.0f;
             uint32_t seed = 1;
             f("radius", radius);
             f("seed", seed);
             return MeshBuilder::Rock(radius, seed, ReadColor(f, "color", {0.55f, 0.52f, 0.5f, 1}));
         }},
        {"arch", [](FieldReader& f) {
             float width = 6, height = 5, thickness = 1, depth = 1.5f;
             int segments = 9;
             f("width", width);
             f("height", height);
             f("thickness", thickness);
             f("depth", depth);
             f("segments", segments);
             return MeshBuilder::Arch(width, height, thickness, depth, segments, ReadColor(f, "color", {0.6f, 0.5f, 0.45f, 1}));
         }},
        {"tree", [](FieldReader& f) {
             float height = 4;
             bool pine = true;
             uint32_t seed = 1;
             f("height", height);
             f("pine", pine);
             f("seed", seed);
             return MeshBuilder::Tree(height, pine, seed, ReadColor(f, "trunk", {0.45f, 0.3f, 0.2f, 1}),
                                      ReadColor(f, "leaf", {0.25f, 0.6f, 0.3f, 1}));
         }},
    };
    return b;
}

// Holds two sorts of key: Get stores kind plus parameter text, such as box{"size":[1,2,1]}, while
// Add stores a bare name.
std::map<std::string, std::shared_ptr<const Mesh>>& cache() {
    static std::map<std::string, std::shared_ptr<const Mesh>> c;
    return c;
}

}  // namespace

std::shared_ptr<const Mesh> MeshLibrary::Get(const std::string& kind, const nlohmann::json& params, const std::string& file,
                                             const std::string& jsonPath) {
    // Null counts as no parameters. The conditional yields a temporary, which the const reference
    // keeps alive until the function returns.
    const nlohmann::json& p = params.is_null() ? nlohmann::json::object() : params;
    // Object keys are dumped in sorted order, so the order in the source JSON makes no difference;
    // 1 and 1.0 print differently and so give separate meshes.
    std::string key = kind + p.dump();
    auto& meshes = cache();
    if (auto it = meshes.find(key); it != meshes.end()) return it->second;
    // Meshes registered by Add are found only when no parameters are given; otherwise the name
    // must be a recipe.
    if (auto named = meshes.find(kind); named != meshes.end() && p.empty()) return named->second;
    auto b = builders().find(kind);
    if (b == builders().end()) {
        std::string known;
        for (const auto& k : Kinds()) known += (known.empty() ? "" : ", ") + k;
        throw AssetError(file, jsonPath, "unknown mesh \"" + kind + "\" (known: " + known + ")");
    }
    if (!p.is_object()) throw AssetError(file, jsonPath, "expected an object of mesh parameters");
    LoadContext context(file);
    FieldReader reader(p, context, jsonPath);
    // If the recipe throws, nothing has been stored, so a later request tries again.
    auto mesh = std::make_shared<const Mesh>(b->second(reader));
    meshes[key] = mesh;
    return mesh;
}

// Replaces an earlier mesh of that name; holders of the old pointer keep the old mesh.
void MeshLibrary::Add(const std::string& name, std::shared_ptr<const Mesh> mesh) { cache()[name] = std::move(mesh); }

// Meshes already built by a replaced recipe stay cached until Clear.
void MeshLibrary::AddKind(const std::string& kind, Recipe recipe) { builders()[kind] = std::move(recipe); }

// Reads the parameters afresh and evaluates the noise on every call, so its cost adds up over many
// points.
float MeshLibrary::TerrainHeight(const nlohmann::json& params, float x, float z) {
    LoadContext context("<terrain>");
    FieldReader reader(params, context, "");
    return TerrainShape(reader).Height(x, z);
}

bool MeshLibrary::Has(const std::string& kind) { return builders().count(kind) > 0 || cache().count(kind) > 0; }

std::vector<std::string> MeshLibrary::Kinds() {
    std::vector<std::string> kinds;
    for (const auto& [name, builder] : builders()) kinds.push_back(name);
    // A brace marks a key made by Get from parameters, which is no name to offer. Names that are
    // also recipes are already in the list.
    for (const auto& [name, mesh] : cache())
        if (name.find('{') == std::string::npos && !builders().count(name)) kinds.push_back(name);
    return kinds;
}

// Meshes still in use live on through their shared pointers, but those registered with Add must be
// added again.
void MeshLibrary::Clear() { cache().clear(); }

}  // namespace Skyvane::Engine
