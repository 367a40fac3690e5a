// Preferences: the process-wide current preference store, what game code reads and writes.
// The app sets a persistent store at start-up (Preferences::SetStore); until then an in-memory one serves.
#pragma once
#include <filesystem>
#include <memory>

#include "engine/prefs/PreferenceStore.hpp"

namespace Skyvane::Engine {

class Preferences {
public:
    // The current store; a MemoryPreferenceStore until one is set.
    static PreferenceStore& Store();
    // Replaces the current store; nullptr goes back to a fresh in-memory store.
    static void SetStore(std::unique_ptr<PreferenceStore> store);
    // Where the game keeps its files: $XDG_DATA_HOME/skyvane, else ~/.local/share/skyvane.
    static std::filesystem::path DefaultDataDir();
};

}  // namespace Skyvane::Engine
