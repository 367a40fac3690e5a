/*
 * Finds the data folder and reads files below it, keeping parsed JSON and typed assets in two
 * process-wide caches. Both caches are keyed by the path relative to the root, so changing the
 * root has to empty them.
 */
#include "engine/assets/Assets.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Skyvane::Engine {
namespace {
std::filesystem::path& root() {
    static std::filesystem::path r = Assets::DefaultRoot();
    return r;
}
std::map<std::string, nlohmann::json>& jsonCache() {
    static std::map<std::string, nlohmann::json> cache;
    return cache;
}
}  // namespace

std::filesystem::path Assets::DefaultRoot() {
    // An empty variable counts as unset; a non-empty one wins without a check that the folder
    // exists.
    if (const char* env = std::getenv("SKYVANE_ASSETS"); env && *env) return env;
#ifdef SKYVANE_SOURCE_ASSETS
    if (std::filesystem::exists(SKYVANE_SOURCE_ASSETS)) return SKYVANE_SOURCE_ASSETS;
#endif
    if (std::filesystem::exists("assets")) return "assets";
    return "/usr/share/skyvane/assets";
}

void Assets::SetRoot(std::filesystem::path r) {
    root() = std::move(r);
    ClearCache();
}
const std::filesystem::path& Assets::Root() { return root(); }

bool Assets::Exists(const std::string& path) { return std::filesystem::exists(root() / path); }

std::string Assets::ReadText(const std::string& path) {
    std::ifstream in(root() / path, std::ios::binary);
    if (!in) throw AssetError(path, "", "cannot read the file (looked in " + (root() / path).string() + ")");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const nlohmann::json& Assets::ReadJson(const std::string& path) {
    auto& cache = jsonCache();
    // The reference returned points into the cache. Map entries stay put as others are added, but
    // ClearCache and SetRoot invalidate it.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string text = ReadText(path);
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Turn the byte offset into a line and column a person can find.
        size_t line = 1, column = 1;
        for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') { ++line; column = 1; } else { ++column; }
        }
        throw AssetError(path, "", "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column));
    }
    return cache.emplace(path, std::move(parsed)).first->second;
}

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Assets::typedCache() {
    // The type is part of the key because the pointer is stored untyped: one file loaded as two
    // types needs two entries for the cast back to be right.
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    return cache;
}

// Holders of a shared_ptr keep their old instance, while the next Load builds a new one.
void Assets::ClearCache() {
    jsonCache().clear();
    typedCache().clear();
}

}  // namespace Skyvane::Engine
