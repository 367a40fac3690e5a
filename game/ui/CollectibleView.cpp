#include "game/ui/CollectibleView.hpp"

#include <stdexcept>

#include "engine/core/Services.hpp"
#include "engine/ecs/World.hpp"
#include "game/core/Components.hpp"

namespace Skyvane {

void CollectibleView::Start() { StartRoutine(CreateEntity()); }

// Waits a frame so the level's Game has registered its world, whatever order the scene starts in.
Engine::Routine CollectibleView::CreateEntity() {
    co_await Engine::NextFrame{};
    auto world = Engine::Services::Get<Engine::Ecs::World>();
    if (!world) throw std::logic_error("CollectibleView: no world is registered; is the level's Game missing?");
    _world = world.get();
    Entity = _world->NewEntity();
    _world->Get<Collectible>(Entity);
    _world->Get<TransformRef>(Entity).value = Engine::Ref<Engine::Transform>(&transform());
}

void CollectibleView::OnHit() {
    if (Engine::Image* image = ProgressBarImage.get()) image->color = TakenImageColor;
}

}  // namespace Skyvane
