// ShowPlaceSystem: ranks the birds on their paths every frame and writes each bot's place above its head.
// The player counts in the ranking but shows no text; birds without a path position are not ranked.
#pragma once
#include <string>
#include <vector>

#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"
#include "game/race/DistanceSorter.hpp"

namespace Skyvane {

class ShowPlaceSystem : public Engine::Ecs::System {
public:
    using DistanceSorter = Skyvane::DistanceSorter;

    // Room for this many ranked birds before the list has to grow.
    static constexpr size_t ReservedBirds = 8;

    void Inject(Engine::Ecs::Injector& in) override;
    void Run() override;
    const char* Name() const override { return "ShowPlaceSystem"; }

    // The text of place i (0-based): "1st", "2nd", "3th", "4th", then i + 1 followed by "th".
    static std::string PlaceText(int i);

    // The ranking of the latest run, the furthest first.
    const std::vector<DistanceSorter::Entry>& sorted() const { return _sorted; }

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _ranked = nullptr;  // Bird, CurrentRelativePosition, Path
    std::vector<DistanceSorter::Entry> _sorted;
    DistanceSorter distanceSorter;
};

}  // namespace Skyvane
