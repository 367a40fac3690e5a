/*
 * Looks for the first thing that would spoil a level and returns it as one line of text, with an
 * empty string meaning that nothing was found. FirstProblem inspects the scene already in the
 * scene manager, going from missing references to trial booster placement and a dry flight.
 * RaceProblem instead runs full races, which replace that scene, so it has to come after any check
 * that still needs the loaded one.
 */
#include "tools/level/LevelValidation.hpp"

#include <cstdio>

#include "engine/scene/SceneManager.hpp"
#include "game/core/AnimationInfo.hpp"
#include "game/ui/BoosterView.hpp"
#include "game/core/Game.hpp"
#include "game/core/SceneData.hpp"
#include "tools/level/LevelFlight.hpp"
#include "tools/level/LevelRace.hpp"
#include "game/flight/ItemHelper.hpp"

namespace Skyvane::LevelValidation {
namespace {

std::string Problem(const std::string& file, const std::string& object, const std::string& what) {
    return file + ": " + object + ": " + what;
}

// An unset spline is blamed on the object holding the reference, a spline that is too short on its
// own object, so the message names the place to edit.
std::string CheckSpline(const std::string& file, const std::string& owner, const char* field,
                        const Engine::Ref<Engine::BezierSpline>& spline) {
    if (!spline) return Problem(file, owner, std::string(field) + " is not set");
    if (spline->EndPointCount() < 2)
        return Problem(file, spline->gameObject().name(), std::string(field) + " needs at least 2 end points, has " +
                                                              std::to_string(spline->EndPointCount()));
    return "";
}

}  // namespace

// The order matters: each check guards the dereferences after it, so a new check belongs below the
// ones it relies on.
std::string FirstProblem(const std::string& file) {
    auto& scenes = Engine::SceneManager::Instance();
    auto games = scenes.FindObjectsOfType<Game>(true);
    if (games.size() != 1) return Problem(file, "(scene)", "expected one Game component, found " + std::to_string(games.size()));
    Game& game = *games.front();
    const std::string gameName = game.gameObject().name();
    if (!game.Configuration) return Problem(file, gameName, "Game.Configuration is not set");
    if (!game.SceneData) return Problem(file, gameName, "Game.SceneData is not set");
    SceneData& data = *game.SceneData;
    const std::string dataName = data.gameObject().name();
    if (auto p = CheckSpline(file, dataName, "SceneData.BezierSpline", data.BezierSpline); !p.empty()) return p;
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // heights.
    if (!(data.maxHeight > 0.0f)) return Problem(file, dataName, "SceneData.maxHeight must be above 0");
    if (!data.AnimationInfo) return Problem(file, dataName, "SceneData.AnimationInfo is not set");
    AnimationInfo& info = *data.AnimationInfo;
    const std::string infoName = info.gameObject().name();
    if (!info.StartCamera) return Problem(file, infoName, "AnimationInfo.StartCamera is not set");
    if (!info.FollowCamera) return Problem(file, infoName, "AnimationInfo.FollowCamera is not set");
    if (!info.LandingCamera) return Problem(file, infoName, "AnimationInfo.LandingCamera is not set");
    if (auto p = CheckSpline(file, infoName, "AnimationInfo.LandingSpline", info.LandingSpline); !p.empty()) return p;
    // The race places its three boosters exactly like this when it enters BeforeFly.
    try {
        // The placed boosters are removed at once, so neither the dry flight below nor the caller
        // finds them in the scene. A placement that throws becomes a problem of the flight path's
        // object.
        auto boosters = ItemHelper::GenerateBoosters(game.Configuration->BoosterPrefab, 3, 0.1f, 0.05f, data);
        for (auto& booster : boosters)
            if (auto* view = booster.first.get()) scenes.DestroyImmediate(&view->gameObject());
    } catch (const std::exception& e) {
        return Problem(file, data.BezierSpline->gameObject().name(), std::string("boosters: ") + e.what());
    }
    // A dry flight with the autopilot's sense of the way: somewhere a bird could not get past.
    if (auto block = LevelFlight::FindBlock(data, *game.Configuration)) {
        char where[96];
        std::snprintf(where, sizeof where, "a bird flying it hits something deadly at distance %.1f (height %.1f)", static_cast<double>(block->distance),
                      static_cast<double>(block->height));
        return Problem(file, data.BezierSpline->gameObject().name(), where);
    }
    return "";
}

// Every rate flies with the same seed, so the frame step is what differs between the runs. It
// stops at the first failure; an empty list races nothing and returns an empty string. Rates must
// be above 0, as each is turned into a step of 1 / fps.
std::string RaceProblem(const std::string& file, const std::vector<int>& framesPerSecond, uint32_t seed) {
    for (int fps : framesPerSecond) {
        const LevelRace::Result race = LevelRace::Run(file, 1.0f / static_cast<float>(fps), seed);
        char when[64];
        std::snprintf(when, sizeof when, " (%d fps, seed %u)", fps, seed);
        // Tested before the birds, since a race that never started leaves all of them unfinished
        // and would otherwise be blamed on the player.
        if (!race.problem.empty()) return file + ": " + race.problem + when;
        // The player is first in the list, so its failure is reported ahead of a bot's, even if
        // the bot failed earlier in the race.
        for (const LevelRace::Bird& bird : race.birds) {
            if (bird.finished) continue;
            char what[160];
            // Only a death has a cause and a time; a bird that ran out of time has neither. Text
            // beyond the buffer is cut off, not overrun.
            if (bird.died) std::snprintf(what, sizeof what, "%s hits %s at %.2f s", bird.name.c_str(), bird.reason.c_str(), static_cast<double>(bird.time));
            else std::snprintf(what, sizeof what, "%s does not reach the end", bird.name.c_str());
            return file + ": " + what + when;
        }
    }
    return "";
}

}  // namespace Skyvane::LevelValidation
