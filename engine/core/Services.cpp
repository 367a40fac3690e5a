/*
 * Keeps instances in one map under their type, erased to shared_ptr<void>; the header's templates
 * cast them back using the same key.
 */
#include "engine/core/Services.hpp"

#include <unordered_map>

namespace Skyvane::Engine {
namespace {
// Built on the first call, so registering during another file's static initialisation works.
std::unordered_map<std::type_index, std::shared_ptr<void>>& Registry() {
    static std::unordered_map<std::type_index, std::shared_ptr<void>> registry;
    return registry;
}
}  // namespace

void Services::Store(std::type_index key, std::shared_ptr<void> instance) {
    if (instance) Registry()[key] = std::move(instance);
    else Registry().erase(key);
}

std::shared_ptr<void> Services::Find(std::type_index key) {
    const auto it = Registry().find(key);
    return it == Registry().end() ? nullptr : it->second;
}

void Services::Clear() { Registry().clear(); }

}  // namespace Skyvane::Engine
