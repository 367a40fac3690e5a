/*
 * Gives each new Object the next id from one shared atomic counter, starting at 1.
 */
#include "engine/scene/Object.hpp"

namespace Skyvane::Engine {
namespace {
std::atomic<int64_t> nextInstanceId{1};
}
Object::Object() : _instanceId(nextInstanceId++) {}
}  // namespace Skyvane::Engine
