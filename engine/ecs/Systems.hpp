// Systems: the schedule. Add systems and one-frame removal steps in order, hand over shared objects, then
// Init once and Run once per frame: systems.Add(std::make_unique<MoveSystem>()).OneFrame<DeadEvent>().Inject(&data);
#pragma once
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/ecs/Injector.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane::Engine::Ecs {

class Systems {
public:
    explicit Systems(World& world);
    ~Systems();
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    Systems& Add(std::unique_ptr<System> system);
    // A step that removes every T from the world at this place of the schedule.
    template<class T> Systems& OneFrame() {
        _steps.push_back(Step{nullptr, [](World& world) { world.DelAll<T>(); }});
        return *this;
    }
    // Hands a shared object to the systems, by its type; a later one of the same type replaces it.
    template<class T> Systems& Inject(T* object) {
        _objects[std::type_index(typeid(T))] = Injector::Shared{object, nullptr};
        return *this;
    }
    template<class T> Systems& Inject(std::shared_ptr<T> object) {
        T* raw = object.get();
        _objects[std::type_index(typeid(T))] = Injector::Shared{raw, std::move(object)};
        return *this;
    }

    // Inject of every system in order, then Init of every system in order.
    void Init();
    // Every step in order. A system's exception is logged with its name, and the run goes on with the next step.
    void Run();
    // Destroy of every system, last added first. Later calls, and Run after it, do nothing.
    void Destroy();

    // The systems in schedule order (the one-frame steps are not systems and are not listed).
    const std::vector<std::unique_ptr<System>>& All() const { return _systems; }
    World& GetWorld() const { return *_world; }

private:
    struct Step {
        System* system;                 // null for a one-frame removal
        void (*removeAll)(World& world);
    };

    World* _world;
    std::vector<std::unique_ptr<System>> _systems;
    std::vector<Step> _steps;
    Injector::Objects _objects;
    bool _destroyed = false;
};

}  // namespace Skyvane::Engine::Ecs
