// MemoryPreferenceStore: a preference store that lives only as long as the process.
// The default store until a persistent one is set; also what tests use. Other back ends keep their values in one.
#pragma once
#include <map>
#include <string>
#include <variant>

#include "engine/prefs/PreferenceStore.hpp"

namespace Skyvane::Engine {

class MemoryPreferenceStore : public PreferenceStore {
public:
    using Value = std::variant<int, std::string>;
    using Entries = std::map<std::string, Value>;

    ValueType TypeOf(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    // Copies the value into Aside() (the first copy of a key stays).
    void KeepAside(const std::string& key) override;

    // Every stored value, sorted by key.
    const Entries& All() const { return _entries; }
    // Replaces every stored value at once (used by back ends when they load).
    void Replace(Entries entries) { _entries = std::move(entries); }

    // The values kept by KeepAside, by key.
    const Entries& Aside() const { return _aside; }

private:
    Entries _entries;
    Entries _aside;
};

}  // namespace Skyvane::Engine
