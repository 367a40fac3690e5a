/*
 * Holds the one current store and picks the folder for the game's files. SetStore destroys the
 * previous store, so a reference obtained from Store must not be kept across it.
 */
#include "engine/prefs/Preferences.hpp"

#include <cstdlib>

#include "engine/prefs/MemoryPreferenceStore.hpp"

namespace Skyvane::Engine {
namespace {
// Built on first use, so it is ready even for callers that run during static initialisation.
std::unique_ptr<PreferenceStore>& current() {
    static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    return store;
}
}  // namespace

PreferenceStore& Preferences::Store() { return *current(); }

void Preferences::SetStore(std::unique_ptr<PreferenceStore> store) {
    // The pointer is never left null, which lets Store dereference it unchecked.
    current() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

std::filesystem::path Preferences::DefaultDataDir() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "skyvane";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "skyvane";
    return std::filesystem::current_path() / ".skyvane";
}

}  // namespace Skyvane::Engine
