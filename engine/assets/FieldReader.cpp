/*
 * Holds the non-template part of field reading: the per-file table of object ids with its
 * postponed references, and the readers for number arrays, reference ids, curves and text files.
 * Each reader checks the JSON's shape before converting it and reports a mismatch with the file
 * and JSON path.
 */
#include "engine/assets/FieldReader.hpp"

#include "engine/assets/Assets.hpp"

namespace Skyvane::Engine {

void LoadContext::AddObject(const std::string& id, GameObject& object, const std::string& jsonPath) {
    // emplace leaves an existing entry alone and returns false, which is how a repeated id is
    // noticed.
    if (!_objects.emplace(id, &object).second) throw AssetError(_file, jsonPath + "/id", "the id \"" + id + "\" is used twice");
}

GameObject* LoadContext::FindObject(const std::string& id) const {
    auto it = _objects.find(id);
    return it == _objects.end() ? nullptr : it->second;
}

void LoadContext::ResolveReferences() {
    // The list is taken out first, so a fixup that adds another does not disturb the loop; the new
    // one waits for the next call.
    auto fixups = std::move(_fixups);
    _fixups.clear();
    for (auto& fixup : fixups) fixup();
}

void ReadFloats(const nlohmann::json& j, float* out, int count, LoadContext& ctx, const std::string& path) {
    std::string expected = "expected an array of " + std::to_string(count) + " numbers";
    if (!j.is_array() || static_cast<int>(j.size()) != count) throw AssetError(ctx.file(), path, expected);
    for (int i = 0; i < count; ++i) {
        // Elements are checked one by one, so the error path names the bad one, such as
        // "/position/2"; those before it have already been written to out.
        if (!j[static_cast<size_t>(i)].is_number()) throw AssetError(ctx.file(), path + "/" + std::to_string(i), "expected a number");
        out[i] = j[static_cast<size_t>(i)].get<float>();
    }
}

std::string ReadRefId(const nlohmann::json& j, LoadContext& ctx, const std::string& path) {
    if (!j.is_object() || !j.contains("ref") || !(j["ref"].is_string() || j["ref"].is_number_integer()))
        throw AssetError(ctx.file(), path, "expected a reference {\"ref\": \"id\"} or null");
    // An integer is turned into text, so {"ref": 7} finds the object registered as "7".
    return j["ref"].is_string() ? j["ref"].get<std::string>() : std::to_string(j["ref"].get<long long>());
}

void FieldCodec<Curve>::Read(const nlohmann::json& j, Curve& out, LoadContext& ctx, const std::string& path) {
    // A curve is {"keys": [[time, value, inTangent, outTangent], ...]} or the names "linear" / "easeInOut".
    if (j.is_string()) {
        std::string name = j.get<std::string>();
        if (name == "linear") { out = Curve::Linear(); return; }
        if (name == "easeInOut") { out = Curve::EaseInOut(); return; }
        throw AssetError(ctx.file(), path, "expected \"linear\", \"easeInOut\" or {\"keys\": [...]}");
    }
    if (!j.is_object() || !j.contains("keys") || !j["keys"].is_array())
        throw AssetError(ctx.file(), path, "expected {\"keys\": [[time, value, inTangent, outTangent], ...]}");
    out.keys.clear();
    const auto& keys = j["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        // Zeros stand in for tangents left out: [0.5, 1] becomes time 0.5, value 1 and both
        // tangents 0. The size check below also keeps ReadFloats within these four slots.
        float k[4] = {0, 0, 0, 0};
        std::string keyPath = path + "/keys/" + std::to_string(i);
        if (!keys[i].is_array() || (keys[i].size() != 2 && keys[i].size() != 4))
            throw AssetError(ctx.file(), keyPath, "expected [time, value] or [time, value, inTangent, outTangent]");
        ReadFloats(keys[i], k, static_cast<int>(keys[i].size()), ctx, keyPath);
        out.keys.push_back(Curve::Key{k[0], k[1], k[2], k[3]});
    }
}

void FieldCodec<TextAsset>::Read(const nlohmann::json& j, TextAsset& out, LoadContext& ctx, const std::string& path) {
    if (!j.is_string()) throw AssetError(ctx.file(), path, "expected the path of a text file");
    out.path = j.get<std::string>();
    try {
        out.text = Assets::ReadText(out.path);
    } catch (const AssetError& e) {
        // Rethrown so that the error names the file and field holding the path; the text file's
        // own message is kept at the end.
        throw AssetError(ctx.file(), path, std::string("cannot read text asset: ") + e.what());
    }
}

}  // namespace Skyvane::Engine
