// BackAndPause: what the system's Back and the app leaving do to the screens, on the UI root. Back closes an open
// overlay (debug, authors, options, skins, egg) as its own button does, pauses a race under way, and leaves the
// app from the menu or the paused race. Losing the foreground mid-race shows the PauseScreen and holds the pause
// until the player taps it, so coming back never costs the bird.
#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace Skyvane {

class PauseScreen;
class UI;

class BackAndPause : public Engine::Component {
public:
    Engine::Ref<Skyvane::PauseScreen> PauseScreen;

    template <class F>
    void Reflect(F& f) {
        f("PauseScreen", PauseScreen);
    }

    // Takes the app's Back and pause, and the paused state's tap.
    void Start() override;
    void OnDestroy() override;

    // The system's Back on whatever is showing; false when it should leave the app.
    bool OnBack();
    // Shows the paused state and holds the pause when a race is under way; false (nothing shown) otherwise.
    bool PauseRace();
    // The player tapped the paused state: it goes and the race goes on.
    void OnResumeTap();
    // Whether the player's bird is flying its race now.
    static bool RaceUnderWay();

private:
    UI* RootUI() const;
    bool _registered = false;
};

}  // namespace Skyvane
