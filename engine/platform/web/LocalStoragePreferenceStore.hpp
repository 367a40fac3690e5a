// LocalStoragePreferenceStore: the game's preferences in the browser's localStorage, each key under one prefix.
// Preferences::SetStore(std::make_unique<LocalStoragePreferenceStore>("skyvane.")) at start-up; every change is
// written at once. Where storage is refused (private mode, full, switched off) the values live for this visit only.
#pragma once
#include <string>

#include "engine/prefs/MemoryPreferenceStore.hpp"
#include "engine/prefs/PreferenceStore.hpp"

namespace Skyvane::Engine {

class LocalStoragePreferenceStore : public PreferenceStore {
public:
    // Reads every stored value under prefix. An entry that is not one of ours (a foreign or damaged value) is
    // skipped with a warning and read as missing.
    explicit LocalStoragePreferenceStore(std::string prefix);

    ValueType TypeOf(const std::string& key) const override { return _values.TypeOf(key); }
    bool HasKey(const std::string& key) const override { return _values.HasKey(key); }
    int GetInt(const std::string& key, int defaultValue = 0) const override { return _values.GetInt(key, defaultValue); }
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
        return _values.GetString(key, defaultValue);
    }
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    // Copies the stored text to "kept.<prefix><key>", outside the game's prefix; an earlier copy stays.
    void KeepAside(const std::string& key) override;

    // Stored text of one value: "i:<decimal int>" or "s:<text>".
    static std::string Encode(const MemoryPreferenceStore::Value& value);
    // The value of a stored text; false when it is not a text Encode makes (then out is left alone).
    static bool Decode(const std::string& text, MemoryPreferenceStore::Value& out);

    const std::string& prefix() const { return _prefix; }
    // False once the browser refused a write; later writes are still tried.
    bool persistent() const { return _persistent; }

private:
    void Write(const std::string& key, const MemoryPreferenceStore::Value& value);
    std::string _prefix;
    MemoryPreferenceStore _values;
    bool _persistent = true;
    bool _warned = false;
};

}  // namespace Skyvane::Engine
