// SceneRegistration: the scene helpers level scenes carry (the collectibles' spinner, path aids, scatter boxes,
// gizmos, test walker). Call RegisterSceneComponents() once at start-up, before a level scene is read.
#pragma once

namespace Skyvane {

void RegisterSceneComponents();

}  // namespace Skyvane
