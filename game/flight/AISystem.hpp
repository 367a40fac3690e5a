// AISystem: steers the bots. Each frame every bot aims its height at the next booster ahead of it on the path:
// from afar at a fixed bot-specific height offset from the booster, over the last stretch at the booster
// itself; with no booster ahead, or when the booster has been taken, it holds its height.
// Runs after JoystickSystem and before InputSystem, which turns the MoveInput written here into climb or dive.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class GameData;
struct MoveInput;

class AISystem : public Engine::Ecs::System {
public:
    static constexpr float HomingWindow = 0.075f;  // path fraction within which the bot aims at the booster itself
    static constexpr float DeadBand = 0.33f;       // height difference within which the bot holds its height
    static constexpr float SteerInput = 0.33f;     // input outside the dead band, climbing or diving
    static constexpr float HoldInput = 0.001f;     // input that keeps the bot's height (and gravity off)

    void Inject(Engine::Ecs::Injector& in) override;
    // New bots get BirdAI with the race's boosters; every steered bot gets its MoveInput for this frame.
    void Run() override;
    const char* Name() const override { return "AISystem"; }

    // Index of the booster ahead of `time` (strictly) that is nearest to it, ignoring those 1 or more ahead;
    // ties go to the lower index; -1 when there is none.
    static int GetClosestBoosterIndex(float time, const std::vector<float>& boostersTime);
    // input = +-SteerInput towards targetPos's height when it differs from birdPos's by more than DeadBand,
    // else HoldInput. Only the heights count.
    static void MoveToPoint(const glm::vec3& targetPos, const glm::vec3& birdPos, MoveInput& input);
    // The bot's fixed height offset for one booster, in (-2, 2): r * n from a generator seeded with
    // identity + boosterIndex, n its first draw in -2..2 and r its second in [0, 1). The same pair always
    // gives the same offset.
    static double HeightOffset(int64_t identity, int boosterIndex);

private:
    void Steer(Engine::Ecs::Entity bot);

    GameData* _gameData = nullptr;
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _newBots = nullptr;      // Bird, MoveInput, CurrentRelativePosition; not PlayerBird, BirdAI
    Engine::Ecs::Filter* _steeredBots = nullptr;  // Bird, MoveInput, CurrentRelativePosition, BirdAI; not PlayerBird
    std::vector<float> _times;                    // the boosters' t values, rebuilt per bot, storage kept
};

}  // namespace Skyvane
