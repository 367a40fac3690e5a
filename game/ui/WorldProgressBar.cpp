#include "game/ui/WorldProgressBar.hpp"

#include <stdexcept>

#include "engine/assets/SceneLoader.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane {
namespace {

// Non-negative remainder, so a negative level still picks a picture.
int32_t Wrap(int64_t value, int64_t count) { return static_cast<int32_t>(((value % count) + count) % count); }

}  // namespace

int32_t WorldProgressBar::WorldOf(int32_t level, int32_t interval) { return level / interval; }

void WorldProgressBar::Init(int32_t currentLevel) {
    if (Interval < 1) throw std::invalid_argument("WorldProgressBar: Interval must be at least 1");
    if (WorldIcons.empty()) throw std::invalid_argument("WorldProgressBar: no world pictures");
    Engine::Transform& root = *Root;
    // Destroyed at once, so the layout and anyone counting children see only the new markers.
    const auto old = root.children();
    for (Engine::Transform* child : old) Engine::SceneManager::Instance().DestroyImmediate(&child->gameObject());

    const int64_t count = static_cast<int64_t>(WorldIcons.size());
    const int32_t world = WorldOf(currentLevel, Interval);
    if (Prev) Prev->SetSprite(WorldIcons[static_cast<size_t>(Wrap(world, count))]);
    if (Next) Next->SetSprite(WorldIcons[static_cast<size_t>(Wrap(static_cast<int64_t>(world) + 1, count))]);
    const int32_t current = Wrap(currentLevel, Interval);
    for (int32_t i = 0; i < Interval; ++i) Engine::SceneLoader::Instantiate(i == current ? Current : Small, &root);
}

}  // namespace Skyvane
