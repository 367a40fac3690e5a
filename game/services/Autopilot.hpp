// Autopilot: plays the game with one finger, as a player would, to demo, soak and validate the levels.
// It taps the loading screen away once it may go, taps an empty spot of the menu to start, holds the finger as
// the vertical joystick in flight (AutopilotPlanner chooses the deflection from the path ahead and the deadly
// colliders it measures with ray casts), lets go for the landing and taps the egg screen's button to go on.
// Call Feed(frame) once per frame before the frame runs: the headless platform's input hook, or a Runtime hook
// in the window.
#pragma once
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/scene/FingerTracker.hpp"
#include "engine/scene/Object.hpp"
#include "game/services/AutopilotPlanner.hpp"

namespace Skyvane {

class BirdView;
class SceneData;
class GameData;

class Autopilot {
public:
    Autopilot();

    // Injects this frame's touch through the platform's finger tracker, as a player's finger arrives.
    void Feed(long long frame);

    // The deadly heights on the vertical line through `point`: objects tagged `tag`, measured with ray casts.
    static void MeasureDeadly(const glm::vec3& point, const std::string& tag, std::vector<HeightSpan>& spans);

    const AutopilotPlanner& planner() const { return planner_; }
    // Taps made so far (screens dismissed and flights started).
    int taps() const { return taps_; }
    // The deflection given in the latest frame of flight.
    float lastInput() const { return lastInput_; }

private:
    static Engine::FingerTracker& Fingers();
    void Press(glm::vec2 at);
    void MoveTo(glm::vec2 at);
    void Release();
    // A tap: pressed now, released in the next frame.
    void Tap(glm::vec2 at, const char* what);
    void Fly();
    void NewLevel();
    // A point of the screen with no user-interface element under it, near `preferred` if possible.
    glm::vec2 FreePoint(glm::vec2 preferred) const;

    AutopilotPlanner planner_;
    std::weak_ptr<GameData> level_;      // the level being played; a new one means new columns
    Engine::Ref<BirdView> bird_;
    SceneData* sceneData_ = nullptr;
    std::string deathTag_ = "Death";

    enum class Finger { Up, Tapping, Steering };
    Finger finger_ = Finger::Up;
    glm::vec2 position_{0.0f};
    glm::vec2 anchor_{0.0f};
    double quietUntil_ = 0.0;  // no new tap before this game time, so a screen can react to the last one
    bool tappedEgg_ = false;   // the egg screen's button is tapped once per level
    int taps_ = 0;
    float lastInput_ = 0.0f;
    // Where the bird was in the latest frame of flight, for the report of what it hit.
    float lastDistance_ = 0.0f, lastHeight_ = 0.0f;
    bool reportedHit_ = false;
};

}  // namespace Skyvane
