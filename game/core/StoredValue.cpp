/*
 * Reads ints and strings from the preference store and repairs what does not fit. Both readers ask
 * for the stored type first and return a usable value without writing. Otherwise ReportUnusable
 * warns and keeps the old value aside, and the reader then overwrites the key, so the next read
 * finds a usable value and does not warn again. For ints this needs a rule whose missing and
 * outOfRange values lie within its own range.
 */
#include "game/core/StoredValue.hpp"

#include "engine/core/Log.hpp"
#include "engine/prefs/Preferences.hpp"
#include "game/core/DecimalText.hpp"

namespace Skyvane::StoredValue {
namespace {
using ValueType = Engine::PreferenceStore::ValueType;
Engine::PreferenceStore& Store() { return Engine::Preferences::Store(); }
constexpr size_t ShownLength = 40;
}  // namespace

std::string Quoted(const std::string& text) {
    return "\"" + (text.size() > ShownLength ? text.substr(0, ShownLength) + "..." : text) + "\"";
}

void ReportUnusable(const std::string& key, const std::string& shown, const std::string& problem,
                    const std::string& used) {
    Engine::Log::Warn("stored \"" + key + "\" = " + shown + " " + problem + "; using " + used);
    // Has to happen before the caller writes the replacement, or the original value would already
    // be gone.
    Store().KeepAside(key);
}

int32_t ReadInt(const std::string& key, const IntRule& rule) {
    auto inRange = [&](int32_t v) { return v >= rule.min && v <= rule.max; };
    switch (Store().TypeOf(key)) {
        // Nothing is written, so the key stays absent and a later call may use another default.
        case ValueType::Missing: return rule.missing;
        case ValueType::Int: {
            const int32_t value = Store().GetInt(key, rule.missing);
            if (inRange(value)) return value;
            ReportUnusable(key, std::to_string(value),
                           "is outside " + std::to_string(rule.min) + ".." + std::to_string(rule.max),
                           std::to_string(rule.outOfRange));
            Store().SetInt(key, rule.outOfRange);
            return rule.outOfRange;
        }
        case ValueType::String: break;
    }
    const std::string text = Store().GetString(key, "");
    const auto parsed = DecimalText::ParseInt32(text);
    // For a range of 0..10 with missing 3 and outOfRange 10, "7" gives 7, "99" gives 10 and "abc"
    // gives 3. Even a usable number is reported and stored again, as an int.
    const int32_t used = !parsed ? rule.missing : inRange(*parsed) ? *parsed : rule.outOfRange;
    ReportUnusable(key, Quoted(text), parsed ? "is text, not a whole number" : "is not a whole number",
                   std::to_string(used));
    Store().SetInt(key, used);
    return used;
}

std::string ReadText(const std::string& key, const std::string& missing) {
    switch (Store().TypeOf(key)) {
        case ValueType::Missing: return missing;
        case ValueType::String: return Store().GetString(key, missing);
        case ValueType::Int: break;
    }
    const std::string text = std::to_string(Store().GetInt(key, 0));
    ReportUnusable(key, text, "is a number, not text", Quoted(text));
    Store().SetString(key, text);
    return text;
}

}  // namespace Skyvane::StoredValue
