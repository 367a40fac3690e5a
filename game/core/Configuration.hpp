// Configuration: the game's tuning asset, shared by the start-up scene and every level scene.
// Load with Assets::Load<Configuration>("config/Configuration.json"); the cache makes every user share one.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Assets.hpp"
#include "game/core/Birds.hpp"
#include "game/core/ControlConfig.hpp"
#include "game/core/ControlType.hpp"

namespace Skyvane {

class Configuration {
public:
    Engine::AssetRef<Skyvane::Birds> Birds;            // the bird skins
    ControlType controlType = ControlType::Tap;        // selects CurrentControlConfig; the debug screen changes it
    int32_t FramesToFlyOnTap = 20;                     // kept in the asset; the game does not read it
    float BirdSpeed = 10.0f;                           // forward speed of every bird at spawn, units per second
    float JoystickSize = 0.2f;                         // joystick height as a fraction of the screen height
    bool IsJoystickDynamic = true;                     // anchor the joystick where the touch begins
    std::string DeathTag = "Death";                    // tag of the objects that kill a bird
    std::string Collect = "Collect";                   // tag of collectibles
    std::string BoosterTag = "Booster";                // tag of boosters
    Engine::TemplateRef UI;                            // the UI root, instantiated once per run
    float BirdDirectionDamp = 5.0f;                    // how fast a bird's object turns to its direction of travel
    int32_t SplineAccuracy = 500;                      // sampling accuracy of the level's flight path
    Engine::TemplateRef BoosterPrefab;                 // the booster placed along the path
    float AIBirdOffset = 0.2f;                         // sideways shift of a bot's model per bot number
    std::vector<std::string> Levels;                   // level scene names in playing order
    Engine::TemplateRef LoadingScreen;                 // made by a level scene when none exists yet
    float boosterTime = 0.0f;                          // seconds a boost lasts
    float boosterMultiplier = 0.0f;                    // factor on the forward speed during a boost
    Engine::AssetRef<ControlConfig> TapConfig;
    Engine::AssetRef<ControlConfig> MeditativeConfig;
    Engine::AssetRef<ControlConfig> JoystickConfig;

    // The config of the scheme controlType names, looked up afresh on every call so a change made by the
    // debug screen applies at the next read. std::out_of_range for a controlType outside 0..2;
    // MissingReferenceError when that config was never set.
    ControlConfig& CurrentControlConfig() const;

    template <class F>
    void Reflect(F& f) {
        f("Birds", Birds);
        f("controlType", controlType);
        f("FramesToFlyOnTap", FramesToFlyOnTap);
        f("BirdSpeed", BirdSpeed);
        f("JoystickSize", JoystickSize);
        f("IsJoystickDynamic", IsJoystickDynamic);
        f("DeathTag", DeathTag);
        f("Collect", Collect);
        f("BoosterTag", BoosterTag);
        f("UI", UI);
        f("BirdDirectionDamp", BirdDirectionDamp);
        f("SplineAccuracy", SplineAccuracy);
        f("BoosterPrefab", BoosterPrefab);
        f("AIBirdOffset", AIBirdOffset);
        f("Levels", Levels);
        f("LoadingScreen", LoadingScreen);
        f("boosterTime", boosterTime);
        f("boosterMultiplier", boosterMultiplier);
        f("TapConfig", TapConfig);
        f("MeditativeConfig", MeditativeConfig);
        f("JoystickConfig", JoystickConfig);
    }

private:
    // A new array on every call, indexed by ControlType: Tap, Meditative, Joystick.
    std::array<Engine::AssetRef<ControlConfig>, 3> controlConfigs() const;
};

}  // namespace Skyvane
