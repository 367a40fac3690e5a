// Injector: hands a system the shared objects given to its schedule, looked up by type.
// In System::Inject: in(_gameData); in(_joystick); _world = &in.GetWorld(); _players = &_world->GetFilter<...>();
#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/ecs/World.hpp"

namespace Skyvane::Engine::Ecs {

class Injector {
public:
    // One handed-over object: always the raw pointer, and the owner when it came as a shared_ptr.
    struct Shared {
        void* raw = nullptr;
        std::shared_ptr<void> owner;
    };
    using Objects = std::unordered_map<std::type_index, Shared>;

    Injector(World& world, const Objects& objects) : _world(&world), _objects(&objects) {}

    // Sets field to the object of exactly type T, or nullptr if none was handed over.
    template<class T> void operator()(T*& field) const { field = static_cast<T*>(Find<T>().raw); }
    // As above; an object handed over as a plain pointer arrives as a non-owning shared_ptr.
    template<class T> void operator()(std::shared_ptr<T>& field) const {
        const Shared& found = Find<T>();
        field = std::shared_ptr<T>(found.owner, static_cast<T*>(found.raw));
    }
    World& GetWorld() const { return *_world; }

private:
    template<class T> const Shared& Find() const {
        static const Shared none;
        const auto it = _objects->find(std::type_index(typeid(std::remove_cv_t<T>)));
        return it == _objects->end() ? none : it->second;
    }

    World* _world;
    const Objects* _objects;
};

}  // namespace Skyvane::Engine::Ecs
