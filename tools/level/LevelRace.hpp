// LevelRace: races one level the way a player meets it — the whole game on the headless platform, the autopilot's
// finger as the player, the race's random source seeded — and reports how each bird's race ended and the line it
// flew. The level tool's info and validate commands and the content tests use it.
//   LevelRace::Result r = LevelRace::Run("scenes/Level03.json", 1.0f / 60.0f, 7);
#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Skyvane::LevelRace {

struct Bird {
    std::string name;             // "player", "bot1", "bot2"
    bool finished = false;        // reached the end of its flight path
    bool died = false;
    float time = 0.0f;            // seconds since Fly began, at the finish or the death
    std::string reason;           // what killed it
    std::vector<glm::vec2> line;  // (distance along the flight path, height), a few samples a second
};

struct Result {
    std::string scene;
    float dt = 0.0f;
    uint32_t seed = 0;
    std::vector<Bird> birds;      // the player first, then the bots in spawn order
    std::string problem;          // the race could not be run or did not end: what happened; empty when it ran

    const Bird* Find(const std::string& name) const;
    // 1 + the bots that finished before the player; nothing when the player did not finish.
    std::optional<int> PlayerPlace() const;
};

// Plays `scene` (an asset path such as "scenes/Level03.json") from its start until every bird has finished or
// died, or `limitSeconds` of game time have passed. Replaces the engine's scene, services and preference store
// (an empty memory store), so run it where nothing else is loaded.
Result Run(const std::string& scene, float dt, uint32_t seed, float limitSeconds = 180.0f);

// "bot1 finished 41.2 s" / "bot2 died at 15.6 s: Gate 3" for one bird.
std::string Describe(const Bird& bird);

}  // namespace Skyvane::LevelRace
