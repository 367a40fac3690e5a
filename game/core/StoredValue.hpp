// StoredValue: reads the game's values from the preference store and checks them on the way in.
// A value the game cannot use (wrong type, out of range) gives one warning naming key and value, is kept aside
// by the store for a person to recover, and is replaced in the store by the sound value the game goes on with.
#pragma once
#include <cstdint>
#include <limits>
#include <string>

namespace Skyvane::StoredValue {

// What an int key may hold and what the game uses instead.
struct IntRule {
    int32_t missing = 0;                                  // the value of a key that is not stored
    int32_t min = 0;                                      // the usable range, inclusive
    int32_t max = std::numeric_limits<int32_t>::max();
    int32_t outOfRange = 0;                               // the value used for a number outside the range
};

// The int under key. A string holding a plain decimal number in range is taken for that number.
int32_t ReadInt(const std::string& key, const IntRule& rule);

// The string under key (missing when not stored); an int stored there is read as its decimal text.
std::string ReadText(const std::string& key, const std::string& missing);

// Logs the one warning for an unusable stored value, keeps the stored value aside, and leaves the replacing
// to the caller. `shown` is the value as a person would recognise it; `problem` says what is wrong with it.
void ReportUnusable(const std::string& key, const std::string& shown, const std::string& problem,
                    const std::string& used);

// `value + 1`, except that the highest int stays where it is: a counter that saturates, never wraps.
constexpr int32_t Next(int32_t value) { return value == std::numeric_limits<int32_t>::max() ? value : value + 1; }

// Text as a quoted, shortened form for a message.
std::string Quoted(const std::string& text);

}  // namespace Skyvane::StoredValue
