// CollectibleView: the scene component on every collectible of a level: its value, its mark on the race
// progress bar and its navigator icon. One frame after it starts it puts an entity for itself in the world.
#pragma once
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/ecs/Entity.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/Image.hpp"

namespace Skyvane::Engine::Ecs {
class World;
}

namespace Skyvane {

class CollectibleView : public Engine::Component {
public:
    int32_t Amount = 1;                          // added to the race's collected amount when the player takes it
    Engine::Ecs::Entity Entity;                  // this collectible's entity, made one frame after start
    Engine::Ref<Engine::Image> ProgressBarImage; // its mark on the progress bar, given when the bar is laid out
    std::string Icon;                            // sprite the item navigator shows while this one is next
    glm::vec4 TakenImageColor{0.0f, 1.0f, 0.0f, 1.0f};  // the mark's colour once taken

    template <class F>
    void Reflect(F& f) {
        f("Amount", Amount);
        f("ProgressBarImage", ProgressBarImage);
        f("Icon", Icon);
        f("TakenImageColor", TakenImageColor);
    }

    void Start() override;
    // Marks the collectible as taken on the progress bar (nothing to mark before the bar is laid out).
    void OnHit();

    // The world Entity lives in, or nullptr before it is made.
    Engine::Ecs::World* world() const { return _world; }

private:
    Engine::Routine CreateEntity();

    Engine::Ecs::World* _world = nullptr;
};

}  // namespace Skyvane
