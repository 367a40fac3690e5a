// DecimalText: strict parsing of the plain decimal integers kept in the preference store.
// Accepts an optional leading '-' and ASCII digits filling the whole text, within the type's range; nothing else.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Skyvane::DecimalText {

std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);

}  // namespace Skyvane::DecimalText
