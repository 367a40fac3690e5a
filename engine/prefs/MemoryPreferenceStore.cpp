/*
 * Answers reads and writes from a sorted map of variants, with a second map for the copies set
 * aside. Reads look keys up without inserting them. The getters treat a value of the other type as
 * absent, although HasKey still reports it.
 */
#include "engine/prefs/MemoryPreferenceStore.hpp"

namespace Skyvane::Engine {

PreferenceStore::ValueType MemoryPreferenceStore::TypeOf(const std::string& key) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return ValueType::Missing;
    return std::holds_alternative<int>(it->second) ? ValueType::Int : ValueType::String;
}

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return _entries.contains(key); }

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return defaultValue;
    // get_if gives null for the other type, so nothing is converted: a stored string "7" yields
    // defaultValue, not 7.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) { _entries[key] = value; }

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) { _entries[key] = value; }

void MemoryPreferenceStore::DeleteKey(const std::string& key) { _entries.erase(key); }

void MemoryPreferenceStore::KeepAside(const std::string& key) {
    // The copy is independent of _entries, so a later set, delete or Replace leaves it alone. A
    // missing key adds nothing.
    if (auto it = _entries.find(key); it != _entries.end()) _aside.emplace(key, it->second);
}

}  // namespace Skyvane::Engine
