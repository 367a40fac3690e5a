/*
 * Rebuilds the ranking from scratch in each run: collects every bird's fraction of its path, sorts
 * with DistanceSorter, then labels the bots by their index.
 */
#include "game/race/ShowPlaceSystem.hpp"

#include <algorithm>

#include "game/core/Components.hpp"
#include "game/ui/BirdView.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Include;

void ShowPlaceSystem::Inject(Engine::Ecs::Injector& in) {
    _world = &in.GetWorld();
    _ranked = &_world->GetFilter<Include<Bird, CurrentRelativePosition, Path>>();
    // The list is cleared, not replaced, in each run, so this storage is reused.
    _sorted.reserve(ReservedBirds);
}

void ShowPlaceSystem::Run() {
    _sorted.clear();
    for (Entity bird : _ranked->Walk()) {
        // A fraction, not a distance, keeps paths of different lengths comparable; 0 / 0 gives
        // NaN, which the sorter puts last.
        const float fraction = _world->Get<CurrentRelativePosition>(bird).DistanceFromStart / _world->Get<Path>(bird).Length;
        _sorted.emplace_back(bird, fraction);
    }
    std::sort(_sorted.begin(), _sorted.end(),
              [this](const DistanceSorter::Entry& x, const DistanceSorter::Entry& y) {
                  return distanceSorter.Compare(x, y) < 0;
              });
    for (size_t i = 0; i < _sorted.size(); ++i) {
        const Entity bird = _sorted[i].first;
        // Skipped after sorting, so the index still counts the player: a bot right behind a
        // leading player is shown as 2nd.
        if (!_world->Has<BirdAI>(bird)) continue;
        _world->Get<Bird>(bird).value->ShowHeadText(PlaceText(static_cast<int>(i)));
    }
}

std::string ShowPlaceSystem::PlaceText(int i) {
    switch (i) {
        case 0: return "1st";
        case 1: return "2nd";
        case 2: return "3th";
        case 3: return "4th";
        default: return std::to_string(i + 1) + "th";
    }
}

}  // namespace Skyvane
