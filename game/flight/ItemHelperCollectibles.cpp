// ItemHelper's collectible part: the progress bar's markers and the item navigator's list.
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/Services.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/Components.hpp"
#include "game/core/UIScreens.hpp"
#include "game/flight/ItemHelper.hpp"
#include "game/ui/CollectibleView.hpp"
#include "game/ui/ItemNavigator.hpp"
#include "game/ui/LevelProgress.hpp"

namespace Skyvane {

float ItemHelper::GetNearestPointNormalized(glm::vec3 from, Engine::Ecs::Filter& players, Engine::Ecs::World& world) {
    if (players.Count() == 0) return 0.0f;
    const Path& path = world.Get<Path>(players.First());
    const auto& points = path.Points;
    if (points.empty()) throw std::out_of_range("the player's path has no sample points");
    float best = glm::distance(from, points[0]);
    float along = 0.0f;
    float result = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        // Added before the comparison, so along is the length up to points[i]. With samples at x =
        // 0, 10 and 20, Length 20 and from at x = 14, the distances are 14, 4 and 6 and the result
        // is 10 / 20 = 0.5; nothing is interpolated between samples.
        along += glm::distance(points[i], points[i - 1]);
        const float d = glm::distance(from, points[i]);
        if (d < best) {
            best = d;
            result = along;
        }
    }
    // A path of no length has every sample at its start.
    return path.Length > 0.0f ? result / path.Length : 0.0f;
}

std::vector<float> ItemHelper::GetCollectiblesNormalizedDistance(const std::vector<CollectibleView*>& collectibles,
                                                                 Engine::Ecs::Filter& players,
                                                                 Engine::Ecs::World& world) {
    std::vector<float> distances;
    distances.reserve(collectibles.size());
    // Each call walks the path's samples again, so the cost is collectibles times samples.
    for (CollectibleView* view : collectibles)
        distances.push_back(GetNearestPointNormalized(view->transform().position(), players, world));
    return distances;
}

void ItemHelper::ShowCollectibles(UI& ui, Engine::Ecs::Filter& players) {
    // Looked up before the bar is touched, so a missing world throws with the old markers still in
    // place.
    auto world = Engine::Services::Get<Engine::Ecs::World>();
    if (!world) throw std::logic_error("ShowCollectibles: no race world is registered");
    ShowCollectibles(ui, players, *world);
}

void ItemHelper::ShowCollectibles(UI& ui, Engine::Ecs::Filter& players, Engine::Ecs::World& world) {
    LevelProgress& progress = *ui.GameScreen->Progress;
    progress.ClearCollectibles();
    std::vector<CollectibleView*> views = Engine::SceneManager::Instance().FindObjectsOfType<CollectibleView>();
    std::vector<float> distances = GetCollectiblesNormalizedDistance(views, players, world);

    // Insertion sort on the distance, moving both lists together; equal distances keep the scene's order.
    for (size_t i = 1; i < views.size(); ++i) {
        // Both values are lifted out first, because the shift below overwrites slot i. Distances
        // 0.6, 0.2, 0.4 become 0.2, 0.6, 0.4 and then 0.2, 0.4, 0.6.
        CollectibleView* view = views[i];
        const float distance = distances[i];
        size_t j = i;
        for (; j > 0 && distances[j - 1] > distance; --j) {
            views[j] = views[j - 1];
            distances[j] = distances[j - 1];
        }
        views[j] = view;
        distances[j] = distance;
    }

    std::vector<ItemNavigator::Item> items;
    items.reserve(views.size());
    for (size_t i = 0; i < views.size(); ++i) {
        // The view keeps the address of the marker it was given, so that marker must not move in
        // memory while the view still refers to it. The bar and the navigator receive the same
        // distance, which keeps the two in step.
        views[i]->ProgressBarImage = &progress.SetCollectible(distances[i]);
        items.push_back(ItemNavigator::Item{views[i], distances[i]});
    }
    ui.GameScreen->ItemNavigator->SetCollectibles(std::move(items));
}

}  // namespace Skyvane
