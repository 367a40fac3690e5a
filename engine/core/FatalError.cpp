/*
 * Holds one process-wide optional message: Raise logs every call but stores only while it is
 * empty, so later problems reach the log alone until Clear.
 */
#include "engine/core/FatalError.hpp"

#include "engine/core/Log.hpp"

namespace Skyvane::Engine {
namespace {
std::optional<std::string>& raised() {
    static std::optional<std::string> message;
    return message;
}
}  // namespace

void FatalError::Raise(const std::string& message) {
    Log::Error(message);
    if (!raised()) raised() = message;
}

const std::optional<std::string>& FatalError::Raised() { return raised(); }

void FatalError::Clear() { raised().reset(); }

}  // namespace Skyvane::Engine
