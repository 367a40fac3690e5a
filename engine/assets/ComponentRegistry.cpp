/*
 * Looks up a component factory by type name and runs it on an object; an unknown name becomes an
 * AssetError pointing at the entry's "type" value.
 */
#include "engine/assets/ComponentRegistry.hpp"

namespace Skyvane::Engine {

std::map<std::string, ComponentRegistry::Factory>& ComponentRegistry::factories() {
    // Created on first use, so registration does not depend on static initialisation order.
    static std::map<std::string, Factory> f;
    return f;
}

Component& ComponentRegistry::Add(GameObject& object, const std::string& name, FieldReader& reader, bool reuseExisting) {
    auto it = factories().find(name);
    if (it == factories().end())
        throw AssetError(reader.context().file(), reader.path() + "/type", "unknown component type \"" + name + "\"");
    return it->second(object, reader, reuseExisting);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, factory] : factories()) names.push_back(name);
    return names;
}

}  // namespace Skyvane::Engine
