// PreferenceStore: the interface of a persistent map from string keys to ints and strings.
// Game code reaches the current store through Preferences::Store(); back ends implement this class.
#pragma once
#include <string>

namespace Skyvane::Engine {

class PreferenceStore {
public:
    enum class ValueType { Missing, Int, String };

    virtual ~PreferenceStore() = default;

    // What is stored under key: nothing, an int or a string.
    virtual ValueType TypeOf(const std::string& key) const = 0;

    // Whether a value of either type is stored under key.
    virtual bool HasKey(const std::string& key) const = 0;
    // The int stored under key; defaultValue when missing or when a string is stored there.
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    // The string stored under key; defaultValue when missing or when an int is stored there.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    // Stores value under key, replacing whatever was there, whatever its type.
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Removes key; a missing key is not an error.
    virtual void DeleteKey(const std::string& key) = 0;
    // Keeps the value now stored under key where a person can get it back, before the caller replaces a value
    // the game cannot use. What "kept" means is the back end's: a copy of the file, a second entry.
    virtual void KeepAside(const std::string& key) = 0;
    // Flushes pending changes. Back ends that persist every change at once have nothing to do.
    virtual void Save() {}
};

}  // namespace Skyvane::Engine
