/*
 * Interns property names in one process-wide table, built on first use, that maps both ways.
 */
#include "engine/render/Shader.hpp"

#include <unordered_map>
#include <vector>

namespace Skyvane::Engine {
namespace {
struct PropertyNames {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
PropertyNames& table() {
    static PropertyNames t;
    return t;
}
}  // namespace

int Shader::PropertyToID(const std::string& name) {
    PropertyNames& t = table();
    // The next id is the current name count, so each id is also its name's index in the vector;
    // entries must never be removed or reordered.
    auto [it, added] = t.ids.try_emplace(name, static_cast<int>(t.names.size()));
    if (added) t.names.push_back(name);
    return it->second;
}

const std::string& Shader::NameOf(int id) {
    static const std::string none;
    const PropertyNames& t = table();
    return id >= 0 && static_cast<size_t>(id) < t.names.size() ? t.names[static_cast<size_t>(id)] : none;
}

}  // namespace Skyvane::Engine
