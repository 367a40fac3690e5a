/*
 * Holds the process's one haptics back end and forwards ticks to it, with NullHaptics as the
 * fallback so there is an object to call.
 */
#include "engine/sdk/Haptics.hpp"

#include "engine/sdk/NullHaptics.hpp"

namespace Skyvane::Engine {
namespace {
std::unique_ptr<Haptics>& current() {
    static std::unique_ptr<Haptics> backEnd = std::make_unique<NullHaptics>();
    return backEnd;
}
}  // namespace

void Haptics::Set(std::unique_ptr<Haptics> backEnd) {
    current() = backEnd ? std::move(backEnd) : std::make_unique<NullHaptics>();
}

bool Haptics::Tick() { return current()->PlayTick(); }

// Set destroys the old back end, so do not keep this reference across it.
Haptics& Haptics::Current() { return *current(); }

}  // namespace Skyvane::Engine
