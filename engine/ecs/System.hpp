// System: one step of the game's schedule. Derive, ask for shared objects and filters in Inject, work in Run.
// class MoveSystem : public System { void Inject(Injector& in) override; void Run() override; const char* Name() const override; };
#pragma once

#include "engine/ecs/Injector.hpp"

namespace Skyvane::Engine::Ecs {

class System {
public:
    virtual ~System() = default;
    // Receives the shared objects and the world; build the filters here. Called once, before any Init.
    virtual void Inject(Injector& in) {}
    // Called once by Systems::Init, in schedule order.
    virtual void Init() {}
    // Called once per run of the schedule.
    virtual void Run() {}
    // Called once by Systems::Destroy.
    virtual void Destroy() {}
    // False for systems that only initialise; Systems::Run then skips them.
    virtual bool HasRun() const { return true; }
    // For messages, e.g. "MoveSystem".
    virtual const char* Name() const = 0;
};

}  // namespace Skyvane::Engine::Ecs
