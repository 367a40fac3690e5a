/*
 * Runs the registration steps of the engine and the game once per process, in a fixed order that
 * starts with the engine modules.
 */
#include "game/GameSetup.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/runtime/EngineModules.hpp"
#include "engine/ui/Button.hpp"
#include "game/art/ArtRegistration.hpp"
#include "game/art/GameSounds.hpp"
#include "game/core/CoreRegistration.hpp"
#include "game/flight/BoosterRegistration.hpp"
#include "game/flight/FlightRegistration.hpp"
#include "game/outcomes/OutcomeRegistration.hpp"
#include "game/race/RaceRegistration.hpp"
#include "game/scene/SceneRegistration.hpp"
#include "game/ui/ScreenRegistration.hpp"

namespace Skyvane {

void InstallGame() {
    static bool installed = false;
    if (installed) return;
    // Set before the work, so a nested call, or one made after an exception part-way, returns at
    // once.
    installed = true;
    Engine::InstallEngineModules();
    RegisterArt();
    // Runs at click time, by when RegisterArt has registered the sounds.
    Engine::Button::onAnyClick = [] { Engine::Audio::Play(GameSounds::Click); };
    RegisterCoreComponents();
    RegisterFlightComponents();
    RegisterBoosterComponents();
    RegisterOutcomeComponents();
    RegisterRaceComponents();
    RegisterSceneComponents();
    RegisterScreenComponents();
}

}  // namespace Skyvane
