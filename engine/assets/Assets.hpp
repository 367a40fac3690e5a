// Assets: where the game's data lives and a cache of what was read from it.
// Assets::SetRoot(dir) once at start-up; then ReadText/ReadJson/Load<T>(path relative to the root).
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>

namespace Skyvane::Engine {

class Assets {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The default root: $SKYVANE_ASSETS, else the source tree's assets/ (build trees), else the installed data folder.
    static std::filesystem::path DefaultRoot();

    // Whole file as text; AssetError if it cannot be read.
    static std::string ReadText(const std::string& path);
    // Parsed JSON (cached); AssetError naming the file, line and column on a syntax error.
    static const nlohmann::json& ReadJson(const std::string& path);
    static bool Exists(const std::string& path);

    // A typed asset: a JSON object whose fields T reads with its Reflect(FieldReader&). Cached per path,
    // so every user shares one instance (a tuning change made at run time is seen by all).
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path);

    static void ClearCache();

private:
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& typedCache();
};

}  // namespace Skyvane::Engine

#include "engine/assets/FieldReader.hpp"

namespace Skyvane::Engine {
template <class T>
std::shared_ptr<T> Assets::Load(const std::string& path) {
    auto key = std::make_pair(std::type_index(typeid(T)), path);
    auto& cache = typedCache();
    if (auto it = cache.find(key); it != cache.end()) return std::static_pointer_cast<T>(it->second);
    const nlohmann::json& json = ReadJson(path);
    if (!json.is_object()) throw AssetError(path, "", "expected an object");
    auto asset = std::make_shared<T>();
    LoadContext context(path);
    FieldReader reader(json, context, "");
    asset->Reflect(reader);
    context.ResolveReferences();
    cache[key] = asset;
    return asset;
}
}  // namespace Skyvane::Engine

namespace Skyvane::Engine {
template <class T>
std::shared_ptr<T> LoadTypedAsset(const std::string& path) {
    return Assets::Load<T>(path);
}
}  // namespace Skyvane::Engine
