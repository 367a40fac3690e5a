// ResetEngine: every piece of the engine's global state back to a fresh start, for tests. The test programs
// run it before and after every test; fixtures that need a clean engine part-way through call it too.
#pragma once

namespace Skyvane::Engine::Testing {

// No scene objects, services, tweens, input, clock overrides, analytics, sinks or platform; the local social
// service, no haptics and full volume; a fresh memory
// preference store; the repository's assets as the asset root with empty caches; the start-up screen size.
// Registered component types and the frame loop's hooks stay: they are installed once per program.
void ResetEngine();

}  // namespace Skyvane::Engine::Testing

namespace Skyvane::Testing {
using Engine::Testing::ResetEngine;
}  // namespace Skyvane::Testing
