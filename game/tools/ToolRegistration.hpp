// ToolRegistration: the level builders' scene components (path aids, scatter boxes, gizmos, test walker).
#pragma once

namespace Skyvane {

void RegisterToolComponents();

}  // namespace Skyvane
