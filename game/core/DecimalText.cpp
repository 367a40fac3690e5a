#include "game/core/DecimalText.hpp"

#include <charconv>

namespace Skyvane::DecimalText {
namespace {
template <class T>
std::optional<T> Parse(std::string_view text) {
    // from_chars takes exactly the plain form: an optional '-' then digits; no '+', no spaces.
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}
}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text) { return Parse<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return Parse<int64_t>(text); }

}  // namespace Skyvane::DecimalText
