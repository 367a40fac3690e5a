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

    const AutopilotPlanner& planner() const { return _planner; }
    // Taps made so far (screens dismissed and flights started).
    int taps() const { return _taps; }
    // The deflection given in the latest frame of flight.
    float lastInput() const { return _lastInput; }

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

    AutopilotPlanner _planner;
    std::weak_ptr<GameData> _level;      // the level being played; a new one means new columns
    Engine::Ref<BirdView> _bird;
    SceneData* _sceneData = nullptr;
    std::string _deathTag = "Death";

    enum class Finger { Up, Tapping, Steering };
    Finger _finger = Finger::Up;
    glm::vec2 _position{0.0f};
    glm::vec2 _anchor{0.0f};
    double _quietUntil = 0.0;  // no new tap before this game time, so a screen can react to the last one
    bool _tappedEgg = false;   // the egg screen's button is tapped once per level
    int _taps = 0;
    float _lastInput = 0.0f;
    // Where the bird was in the latest frame of flight, for the report of what it hit.
    float _lastDistance = 0.0f, _lastHeight = 0.0f;
    bool _reportedHit = false;
};

}  // namespace Skyvane
