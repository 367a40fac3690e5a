// ScreenRegistration: makes the UI root, every screen and the screens' widgets known to scene files by type
// name, and the methods the UI template's controls call. Call once at start-up, before the UI template loads.
#pragma once

namespace Skyvane {

void RegisterScreenComponents();

}  // namespace Skyvane
