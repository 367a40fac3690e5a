// UiRegistration: makes every UI component known to scene files by its type name ("UiRect", "Button", ...).
// Call RegisterUiComponents() once at start-up, before loading any scene or template.
#pragma once

namespace Skyvane::Engine {

void RegisterUiComponents();

}  // namespace Skyvane::Engine
