/*
 * Builds the JSON pieces of a scene file and prints the finished tree in a compact, readable
 * layout. The small builders round their numbers on the way in, and the larger ones are made from
 * them, so positions and collider corners share one precision. Keys appear in the order they are
 * set, because ordered_json keeps insertion order. Pretty hands the tree to Write, which calls
 * itself for nested values and asks Flat which arrays can stay inline.
 */
#include "tools/level/LevelJson.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

namespace Skyvane::LevelTool::LevelJson {

double Round(float value, int digits) {
    double scale = std::pow(10.0, digits);
    // Scaling is done in double so that a float such as 0.1f comes out as 0.1 and not with its
    // float tail. With three digits, -0.0004 rounds to -0.0, which the next line turns into 0.0.
    double r = std::round(static_cast<double>(value) * scale) / scale;
    return r == 0.0 ? 0.0 : r;  // no "-0.0" in the files
}

ordered_json Vec(const glm::vec3& v) { return ordered_json::array({Round(v.x), Round(v.y), Round(v.z)}); }

ordered_json Color(const glm::vec4& c) { return ordered_json::array({Round(c.r), Round(c.g), Round(c.b), Round(c.a)}); }

// The order is x, y, z, w, while glm's own constructor takes w first.
ordered_json Rotation(const glm::quat& q) {
    return ordered_json::array({Round(q.x, 5), Round(q.y, 5), Round(q.z, 5), Round(q.w, 5)});
}

// Turns +Z towards the direction about the vertical axis only; its y is ignored, so the object
// stays upright. (1, 0, 0) gives a yaw of 90 degrees, and a straight up or down direction gives no
// turn.
glm::quat Heading(const glm::vec3& direction) {
    float yaw = std::atan2(direction.x, direction.z);
    return glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
}

ordered_json Object(const std::string& name, const glm::vec3& position, const std::string& id) {
    ordered_json o = ordered_json::object();
    if (!id.empty()) o["id"] = id;
    o["name"] = name;
    o["position"] = Vec(position);
    return o;
}

ordered_json Ref(const std::string& id) { return ordered_json{{"ref", id}}; }

ordered_json Renderer(const std::string& kind, const ordered_json& params, bool castShadows) {
    ordered_json r{{"type", "MeshRenderer"}, {"mesh", kind}};
    if (!params.empty()) r["params"] = params;
    if (!castShadows) r["castShadows"] = false;
    return r;
}

ordered_json MeshCollider(const Engine::Mesh& mesh, bool trigger, const std::function<bool(const glm::vec3&)>& keep) {
    // Corners are merged on their rounded position, the precision the file keeps anyway.
    std::map<std::tuple<long, long, long>, int> index;
    ordered_json vertices = ordered_json::array(), triangles = ordered_json::array();
    auto corner = [&](const glm::vec3& p) {
        auto key = std::make_tuple(std::lround(p.x * 1000.0f), std::lround(p.y * 1000.0f), std::lround(p.z * 1000.0f));
        // The size is read before the insertion, so a new corner gets the next free number, which
        // is also its place in vertices. With x at 1.2341 and 1.2344 and the rest equal, both keys
        // hold 1234 and the corners share one entry.
        auto [it, inserted] = index.try_emplace(key, static_cast<int>(index.size()));
        if (inserted) vertices.push_back(Vec(p));
        return it->second;
    };
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
        // An empty keep accepts every triangle. The test uses the unrounded centre and runs before
        // corner(), so a rejected triangle adds no vertices.
        if (keep && !keep((a + b + c) / 3.0f)) continue;
        int ia = corner(a), ib = corner(b), ic = corner(c);
        // Merging can pull two corners of a thin triangle together, which leaves it without area.
        if (ia == ib || ib == ic || ia == ic) continue;
        triangles.push_back(ia);
        triangles.push_back(ib);
        triangles.push_back(ic);
    }
    ordered_json c{{"type", "MeshCollider"}};
    if (trigger) c["isTrigger"] = true;
    c["vertices"] = std::move(vertices);
    c["triangles"] = std::move(triangles);
    return c;
}

// The object has no offset and no id, so the collider's vertices must already be placed where they
// belong. The collider is taken by value, so the flag set here does not reach the caller's copy.
ordered_json SolidTwin(const std::string& name, ordered_json collider) {
    ordered_json o = Object(name + " solid", glm::vec3(0.0f));
    collider["dynamicOnly"] = true;
    o["components"] = ordered_json::array({std::move(collider)});
    return o;
}

namespace {

// True for arrays of plain values or of arrays of plain values: [1,2] and [[1,2],[3,4]] are flat,
// [[[1]]] and any array holding an object are not.
bool Flat(const ordered_json& j) {
    if (!j.is_array()) return false;
    for (const auto& e : j)
        if (e.is_object() || (e.is_array() && !std::all_of(e.begin(), e.end(), [](const ordered_json& x) { return x.is_primitive(); })))
            return false;
    return true;
}

// Starts at the current place in the line and ends without a line break; the caller writes the
// indentation before the value and the comma after it. Only the lines in between are indented
// here.
void Write(std::ostringstream& out, const ordered_json& j, int depth) {
    const std::string pad(static_cast<size_t>(depth) * 2, ' '), inner(static_cast<size_t>(depth + 1) * 2, ' ');
    const bool small = j.is_object() && std::all_of(j.begin(), j.end(), [](const ordered_json& x) { return x.is_primitive(); });
    // The 72 characters cover the object alone, not its key or indentation, so a short
    // {"ref":"sun"} stays on one line.
    if (j.is_primitive() || (small && j.dump().size() <= 72)) {
        out << j.dump();
    } else if (Flat(j)) {
        // Numbers and short tuples inline, wrapped at about 110 characters.
        std::string line = "[";
        bool wrapped = false;
        for (size_t i = 0; i < j.size(); ++i) {
            std::string item = j[i].dump();
            // Checked before the item is added, so an item is never split and a tuple stays whole
            // on its line.
            if (line.size() + item.size() > 110) {
                out << line << "\n" << inner;
                line.clear();
                wrapped = true;
            }
            line += item;
            if (i + 1 < j.size()) line += ",";
        }
        // The closing bracket gets its own line only if the list was wrapped.
        out << line << (wrapped ? "\n" + pad + "]" : "]");
    } else if (j.is_array()) {
        if (j.empty()) {
            out << "[]";
            return;
        }
        out << "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            out << inner;
            Write(out, j[i], depth + 1);
            out << (i + 1 < j.size() ? ",\n" : "\n");
        }
        out << pad << "]";
    } else {
        if (j.empty()) {
            out << "{}";
            return;
        }
        out << "{\n";
        size_t i = 0;
        for (auto it = j.begin(); it != j.end(); ++it, ++i) {
            // Dumping the key as a JSON string adds the quotes and escapes special characters.
            out << inner << ordered_json(it.key()).dump() << ": ";
            Write(out, it.value(), depth + 1);
            out << (i + 1 < j.size() ? ",\n" : "\n");
        }
        out << pad << "}";
    }
}

}  // namespace

std::string Pretty(const ordered_json& json) {
    std::ostringstream out;
    Write(out, json, 0);
    out << "\n";
    return out.str();
}

}  // namespace Skyvane::LevelTool::LevelJson
