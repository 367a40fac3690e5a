/*
 * Drives the schedule from two lists: _systems owns the systems and serves Init and Destroy, while
 * _steps points into it, interleaved with one-frame removals, and serves Run. An exception from a
 * system's Inject, Init, Run or Destroy is logged, and the next one still gets its turn.
 */
#include "engine/ecs/Systems.hpp"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Log.hpp"

namespace Skyvane::Engine::Ecs {
namespace {

// A failing system stops only its own call; the frame goes on.
template<class F>
void Guarded(const System& system, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string(system.Name()) + "." + what + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(system.Name()) + "." + what + ": unknown exception");
    }
}

}  // namespace

Systems::Systems(World& world) : _world(&world) {
    _systems.reserve(32);
    _steps.reserve(40);
    _objects[std::type_index(typeid(World))] = Injector::Shared{&world, nullptr};
}

Systems::~Systems() = default;

Systems& Systems::Add(std::unique_ptr<System> system) {
    if (!system) throw std::invalid_argument("Systems::Add: null system");
    // Taken before the move below empties system; the pointer survives growth of _systems, as the
    // object itself stays put.
    _steps.push_back(Step{system.get(), nullptr});
    _systems.push_back(std::move(system));
    return *this;
}

void Systems::Init() {
    Injector injector(*_world, _objects);
    // Two passes, so each system's Inject has been tried before the first Init.
    for (auto& system : _systems) Guarded(*system, "Inject", [&] { system->Inject(injector); });
    for (auto& system : _systems) Guarded(*system, "Init", [&] { system->Init(); });
}

void Systems::Run() {
    if (_destroyed) return;
    for (const Step& step : _steps) {
        if (!step.system) {
            step.removeAll(*_world);
            continue;
        }
        if (!step.system->HasRun()) continue;
        Guarded(*step.system, "Run", [&] { step.system->Run(); });
    }
}

void Systems::Destroy() {
    if (_destroyed) return;
    // Set before the calls, so a Destroy made from within a system's own Destroy returns at once.
    _destroyed = true;
    for (auto it = _systems.rbegin(); it != _systems.rend(); ++it) Guarded(**it, "Destroy", [&] { (*it)->Destroy(); });
}

}  // namespace Skyvane::Engine::Ecs
