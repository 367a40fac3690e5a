#include "engine/platform/web/LocalStoragePreferenceStore.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"

// Browser calls, at file scope: EM_JS functions have C linkage.
// Every localStorage entry under prefix as a JSON object {key without prefix: stored text}; "" when storage
// cannot be read at all. The text is malloc'ed; the caller frees it.
EM_JS(char*, skyvane_storage_snapshot, (const char* prefixText), {
    var prefix = UTF8ToString(prefixText);
    var entries = {};
    try {
        var storage = window.localStorage;
        for (var i = 0; i < storage.length; i++) {
            var key = storage.key(i);
            if (key !== null && key.indexOf(prefix) === 0) entries[key.substring(prefix.length)] = storage.getItem(key);
        }
    } catch (e) {
        entries = null;
    }
    var text = entries === null ? "" : JSON.stringify(entries);
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// 1 when written, 0 when the browser refused (quota, storage switched off).
EM_JS(int, skyvane_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

// Copies one entry to a new key unless that key already holds something; 1 when the copy is there.
EM_JS(int, skyvane_storage_keep, (const char* key, const char* copy), {
    try {
        var storage = window.localStorage;
        var from = UTF8ToString(key), to = UTF8ToString(copy);
        var value = storage.getItem(from);
        if (value === null || storage.getItem(to) !== null) return 1;
        storage.setItem(to, value);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, skyvane_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (e) {
        return 0;
    }
});

namespace Skyvane::Engine {
std::string LocalStoragePreferenceStore::Encode(const MemoryPreferenceStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) return "i:" + std::to_string(*i);
    return "s:" + std::get<std::string>(value);
}

bool LocalStoragePreferenceStore::Decode(const std::string& text, MemoryPreferenceStore::Value& out) {
    if (text.rfind("s:", 0) == 0) {
        out = text.substr(2);
        return true;
    }
    if (text.rfind("i:", 0) != 0 || text.size() == 2) return false;
    const char* digits = text.c_str() + 2;
    // Plain decimal only: no spaces, no "+", nothing after the number, and it must fit an int.
    if (!(digits[0] == '-' || (digits[0] >= '0' && digits[0] <= '9'))) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(digits, &end, 10);
    if (errno != 0 || end == digits || *end != '\0' || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

LocalStoragePreferenceStore::LocalStoragePreferenceStore(std::string prefix) : _prefix(std::move(prefix)) {
    char* raw = skyvane_storage_snapshot(_prefix.c_str());
    std::string text = raw ? raw : "";
    std::free(raw);
    if (text.empty()) {
        _persistent = false;
        Log::Warn("localStorage cannot be read here: progress is kept for this visit only");
        return;
    }
    nlohmann::json entries = nlohmann::json::parse(text, nullptr, false);
    if (!entries.is_object()) return;
    MemoryPreferenceStore::Entries values;
    for (const auto& [key, stored] : entries.items()) {
        MemoryPreferenceStore::Value value;
        if (stored.is_string() && Decode(stored.get<std::string>(), value)) values[key] = std::move(value);
        else {
            // Read as missing, so the game's next write would replace it: keep it for a person first.
            Log::Warn("preference \"" + key + "\" in localStorage is not a stored game value; reading it as missing");
            KeepAside(key);
        }
    }
    _values.Replace(std::move(values));
}

void LocalStoragePreferenceStore::Write(const std::string& key, const MemoryPreferenceStore::Value& value) {
    bool ok = skyvane_storage_set((_prefix + key).c_str(), Encode(value).c_str()) != 0;
    if (!ok && !_warned) Log::Warn("localStorage refused to save \"" + key + "\": progress is kept for this visit only");
    _warned = _warned || !ok;
    _persistent = ok;
}

void LocalStoragePreferenceStore::SetInt(const std::string& key, int value) {
    _values.SetInt(key, value);
    Write(key, value);
}

void LocalStoragePreferenceStore::SetString(const std::string& key, const std::string& value) {
    _values.SetString(key, value);
    Write(key, value);
}

void LocalStoragePreferenceStore::DeleteKey(const std::string& key) {
    _values.DeleteKey(key);
    skyvane_storage_remove((_prefix + key).c_str());
}

void LocalStoragePreferenceStore::KeepAside(const std::string& key) {
    const std::string copy = "kept." + _prefix + key;
    if (skyvane_storage_keep((_prefix + key).c_str(), copy.c_str()) != 0)
        Log::Warn("preference \"" + key + "\": kept the stored value in localStorage as \"" + copy + "\"");
    else
        Log::Error("preference \"" + key + "\": localStorage refused to keep a copy of the stored value");
}

}  // namespace Skyvane::Engine
