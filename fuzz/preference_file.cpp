// Fuzzes the desktop preference file reader: any text either reads as values or is refused with a reason (the
// store then moves the file aside); what reads is written back to the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/prefs/FilePreferenceStore.hpp"

using Skyvane::Engine::FilePreferenceStore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Skyvane::Engine::MemoryPreferenceStore::Entries entries;
    try {
        entries = FilePreferenceStore::Parse(text);
    } catch (const std::exception&) {
        return 0;
    }
    if (FilePreferenceStore::Parse(FilePreferenceStore::Serialize(entries)) != entries) std::abort();
    return 0;
}
