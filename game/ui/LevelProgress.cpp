/*
 * Copies markers from the template into the holder and remembers them in SpawnedCollectibles, the
 * list ClearCollectibles goes through to destroy them.
 */
#include "game/ui/LevelProgress.hpp"

#include "engine/assets/SceneLoader.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane {

Engine::Image& LevelProgress::SetCollectible(float normalizedDistance) {
    Engine::Image& marker =
        Engine::SceneLoader::Instantiate<Engine::Image>(CollectibleImagePrefab, &CollectiblesHolder->transform());
    if (Engine::UiRect* rect = marker.gameObject().GetComponent<Engine::UiRect>()) {
        // Both anchors share one point, so the marker does not stretch with the holder: 0.25 puts
        // it a quarter of the way along.
        rect->anchorMin = {normalizedDistance, 0.0f};
        rect->anchorMax = {normalizedDistance, 0.0f};
    }
    SpawnedCollectibles.emplace_back(&marker);
    return marker;
}

void LevelProgress::ClearCollectibles() {
    for (const auto& marker : SpawnedCollectibles)
        if (Engine::Image* image = marker.get()) Engine::SceneManager::Instance().DestroyImmediate(&image->gameObject());
    SpawnedCollectibles.clear();
}

}  // namespace Skyvane
