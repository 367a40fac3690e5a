/*
 * Keeps a table from method name to callable, filled by Register and searched by Has and Invoke.
 * Registering a name again replaces its earlier entry.
 */
#include "engine/ui/UiCall.hpp"

#include <map>
#include <stdexcept>

namespace Skyvane::Engine {
namespace {
std::map<std::string, UiMethods::Method>& methods() {
    static std::map<std::string, UiMethods::Method> m;
    return m;
}
}  // namespace

void UiMethods::Register(const std::string& name, Method method) { methods()[name] = std::move(method); }

bool UiMethods::Has(const std::string& name) { return methods().count(name) > 0; }

void UiMethods::Invoke(const UiCall& call) {
    auto it = methods().find(call.method);
    // An unknown name throws before the target reference is followed.
    if (it == methods().end()) throw std::out_of_range("unknown UI method \"" + call.method + "\"");
    it->second(*call.target);
}

}  // namespace Skyvane::Engine
