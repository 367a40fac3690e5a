#include "game/flight/AISystem.hpp"

#include <cmath>

#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "game/flight/SplitMix64.hpp"
#include "game/ui/BirdView.hpp"
#include "game/ui/BoosterView.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Exclude;
using Engine::Ecs::Include;

void AISystem::Inject(Engine::Ecs::Injector& in) {
    in(_gameData);
    _world = &in.GetWorld();
    _newBots = &_world->GetFilter<Include<Bird, MoveInput, CurrentRelativePosition>, Exclude<PlayerBird, BirdAI>>();
    _steeredBots = &_world->GetFilter<Include<Bird, MoveInput, CurrentRelativePosition, BirdAI>, Exclude<PlayerBird>>();
}

void AISystem::Run() {
    for (Entity bot : _newBots->Walk()) _world->Get<BirdAI>(bot).Boosters = _gameData->Boosters;
    for (Entity bot : _steeredBots->Walk()) Steer(bot);
}

void AISystem::Steer(Entity bot) {
    const auto& boosters = _world->Get<BirdAI>(bot).Boosters;
    MoveInput& input = _world->Get<MoveInput>(bot);
    _times.clear();
    for (const auto& booster : boosters) _times.push_back(booster.second);

    // The progress fraction stands in for the spline parameter; the two differ where segments differ in length.
    const float progress = _world->Get<CurrentRelativePosition>(bot).DistanceFromStart / _world->Get<Path>(bot).Length;
    const int k = GetClosestBoosterIndex(progress, _times);
    if (k < 0) {
        input.value = HoldInput;
        return;
    }
    const BoosterView* booster = boosters[static_cast<size_t>(k)].first.get();
    if (!booster) {
        // The player took it: hold the height until this bot has passed where it stood. Only this bot holds;
        // the others are steered as usual. Stopping the whole run here instead would leave the bots after it on
        // last frame's climb or dive for as long as this one is short of the taken booster, which carries them
        // out of the line the levels keep free for bots, into the gates, the ground or the ceiling.
        input.value = HoldInput;
        return;
    }
    glm::vec3 target = booster->transform().position();
    const BirdView& view = *_world->Get<Bird>(bot).value;
    if (std::fabs(_times[static_cast<size_t>(k)] - progress) > HomingWindow)
        target.y += static_cast<float>(HeightOffset(view.Identity(), k));
    MoveToPoint(target, view.transform().position(), input);
}

int AISystem::GetClosestBoosterIndex(float time, const std::vector<float>& boostersTime) {
    float best = 1.0f;
    int index = -1;
    for (size_t i = 0; i < boostersTime.size(); ++i) {
        const float t = boostersTime[i];
        if (t > time && t - time < best) {
            index = static_cast<int>(i);
            best = t - time;
        }
    }
    return index;
}

void AISystem::MoveToPoint(const glm::vec3& targetPos, const glm::vec3& birdPos, MoveInput& input) {
    const float dy = targetPos.y - birdPos.y;
    input.value = std::fabs(dy) > DeadBand ? (dy > 0.0f ? SteerInput : -SteerInput) : HoldInput;
}

double AISystem::HeightOffset(int64_t identity, int boosterIndex) {
    SplitMix64 random(static_cast<uint64_t>(identity + boosterIndex));
    const auto n = static_cast<double>(random.RangeInclusive(-2, 2));
    const double r = random.NextDouble();
    return r * n;
}

}  // namespace Skyvane
