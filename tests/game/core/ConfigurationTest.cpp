/*
 * Checks the configuration and race data: their values before anything is loaded, how the control
 * type picks a control config, what the shipped files must hold, and what a bad field reports. The
 * earlier tests build their objects in memory. The last two load through Engine::Assets, whose
 * root and cache are shared by the whole process, so each sets the root and clears the cache
 * before loading, then clears it again at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/assets/Assets.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"

namespace Skyvane {
namespace {

TEST(ConfigurationTest, NewConfigurationHoldsTheDefaults) {
    const Configuration c;
    EXPECT_FALSE(c.Birds);
    EXPECT_EQ(c.controlType, ControlType::Tap);
    EXPECT_EQ(c.FramesToFlyOnTap, 20);
    EXPECT_EQ(c.BirdSpeed, 10.0f);
    // The f suffix matters, since EXPECT_EQ compares exactly and 0.2 as a float is not equal to
    // 0.2 as a double.
    EXPECT_EQ(c.JoystickSize, 0.2f);
    EXPECT_TRUE(c.IsJoystickDynamic);
    EXPECT_EQ(c.DeathTag, "Death");
    EXPECT_EQ(c.Collect, "Collect");
    EXPECT_EQ(c.BoosterTag, "Booster");
    EXPECT_TRUE(c.UI.empty());
    EXPECT_EQ(c.BirdDirectionDamp, 5.0f);
    EXPECT_EQ(c.SplineAccuracy, 500);
    EXPECT_TRUE(c.BoosterPrefab.empty());
    EXPECT_EQ(c.AIBirdOffset, 0.2f);
    EXPECT_TRUE(c.Levels.empty());
    EXPECT_TRUE(c.LoadingScreen.empty());
    EXPECT_EQ(c.boosterTime, 0.0f);
    EXPECT_EQ(c.boosterMultiplier, 0.0f);
    EXPECT_FALSE(c.TapConfig);
    EXPECT_FALSE(c.MeditativeConfig);
    EXPECT_FALSE(c.JoystickConfig);
}

TEST(ConfigurationTest, NewControlConfigHoldsTheDefaults) {
    const ControlConfig c;
    // The default is positive, whereas the shipped configuration test wants a negative Gravity for
    // each scheme, so the shipped configs cannot rely on this value.
    EXPECT_EQ(c.Gravity, 9.81f);
    EXPECT_EQ(c.maxFreeFallSpeed, 0.0f);
    EXPECT_EQ(c.VerticalUpSpeed, 10.0f);
    EXPECT_EQ(c.VerticalDownSpeed, 10.0f);
}

TEST(ConfigurationTest, NewGameDataStartsEmptyWithAFreshProgress) {
    const GameData d;
    EXPECT_EQ(d.State, GameState::None);
    EXPECT_EQ(d.Amount, 0);
    EXPECT_FALSE(d.IsPressed);
    EXPECT_TRUE(d.Boosters.empty());
    EXPECT_TRUE(d.Collectibles.empty());
    ASSERT_NE(d.GameProgress, nullptr);
    EXPECT_TRUE(d.GameProgress->UnlockedSkins.ReceivedSkins().empty());
    EXPECT_EQ(d.FinalTime.Ticks(), 0);
    // Two races never share one progress object.
    EXPECT_NE(GameData{}.GameProgress, d.GameProgress);
}

// Fills the reference directly, with no file behind it. Each call makes a new object, so tests can
// tell configs apart by address, or by a gravity used as a label.
Engine::AssetRef<ControlConfig> MakeConfig(float gravity) {
    Engine::AssetRef<ControlConfig> ref;
    ref.asset = std::make_shared<ControlConfig>();
    ref.asset->Gravity = gravity;
    return ref;
}

TEST(ConfigurationTest, CurrentControlConfigFollowsControlTypeOnEveryRead) {
    Configuration c;
    c.TapConfig = MakeConfig(-1);
    c.MeditativeConfig = MakeConfig(-2);
    c.JoystickConfig = MakeConfig(-3);

    c.controlType = ControlType::Joystick;
    EXPECT_EQ(&c.CurrentControlConfig(), c.JoystickConfig.asset.get());
    c.controlType = ControlType::Meditative;
    EXPECT_EQ(&c.CurrentControlConfig(), c.MeditativeConfig.asset.get());
    c.controlType = ControlType::Tap;
    EXPECT_EQ(c.CurrentControlConfig().Gravity, -1.0f);

    // A config swapped in after the first read is the one the next read returns.
    c.TapConfig = MakeConfig(-9);
    // A result remembered from the read above would still give -1 here.
    EXPECT_EQ(c.CurrentControlConfig().Gravity, -9.0f);
}

TEST(ConfigurationTest, CurrentControlConfigRejectsABadTypeOrAMissingConfig) {
    Configuration c;
    c.TapConfig = MakeConfig(-1);
    c.MeditativeConfig = MakeConfig(-2);
    c.JoystickConfig = MakeConfig(-3);
    // With all three configs set, only the type can cause the throw. The list has a negative value
    // too, so checking the upper bound alone is not enough.
    for (int bad : {3, -1, 1000}) {
        c.controlType = static_cast<ControlType>(bad);
        EXPECT_THROW(c.CurrentControlConfig(), std::out_of_range) << bad;
    }
    c.controlType = ControlType::Joystick;
    // The type is valid again but its config is now empty, which must raise a different error from
    // a bad type.
    c.JoystickConfig = {};
    EXPECT_THROW(c.CurrentControlConfig(), Engine::MissingReferenceError);
}

TEST(ConfigurationTest, ShippedConfigurationLoadsWithItsControlConfigsAndSkins) {
    Engine::Assets::SetRoot(SKYVANE_SOURCE_DIR "/assets");
    Engine::Assets::ClearCache();
    auto c = Engine::Assets::Load<Configuration>("config/Configuration.json");

    ASSERT_FALSE(c->Levels.empty());
    EXPECT_EQ(c->Levels[0], "Level01");
    EXPECT_EQ(c->BirdSpeed, 10.0f);
    EXPECT_EQ(c->SplineAccuracy, 500);
    EXPECT_GT(c->boosterTime, 0.0f);
    EXPECT_GT(c->boosterMultiplier, 1.0f);
    EXPECT_EQ(c->UI.path, "ui/UI.json");
    EXPECT_EQ(c->LoadingScreen.path, "ui/LoadingScreen.json");
    EXPECT_EQ(c->BoosterPrefab.path, "templates/Booster.json");
    EXPECT_EQ(c->Birds->Count(), 8);
    // Prefabs count from zero, so index 7 is the last of the eight skins.
    EXPECT_EQ(c->Birds->Prefabs[7].path, "birds/Bird7.json");

    // Each scheme has its own config, and every one pulls a falling bird down.
    EXPECT_NE(c->TapConfig.asset, c->MeditativeConfig.asset);
    EXPECT_NE(c->MeditativeConfig.asset, c->JoystickConfig.asset);
    for (auto type : {ControlType::Tap, ControlType::Meditative, ControlType::Joystick}) {
        c->controlType = type;
        EXPECT_LT(c->CurrentControlConfig().Gravity, 0.0f);
        // Falling is negative here and zero is allowed, while the up and down speeds below are
        // both positive.
        EXPECT_LE(c->CurrentControlConfig().maxFreeFallSpeed, 0.0f);
        EXPECT_GT(c->CurrentControlConfig().VerticalUpSpeed, 0.0f);
        EXPECT_GT(c->CurrentControlConfig().VerticalDownSpeed, 0.0f);
    }
    // The loop wrote to the loaded configuration itself, so the type is set to Tap and the cache
    // dropped before another test loads.
    c->controlType = ControlType::Tap;
    Engine::Assets::ClearCache();
}

TEST(ConfigurationTest, BadFieldTypeNamesTheFileAndField) {
    const auto dir = std::filesystem::temp_directory_path() / ("skyvane-core-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "config");
    std::ofstream(dir / "config/C.json") << R"({"BirdSpeed": "fast"})";
    Engine::Assets::SetRoot(dir);
    Engine::Assets::ClearCache();
    // A try block instead of EXPECT_THROW, so that the error's contents can be checked; the
    // failure line is reached only if Load returns normally.
    try {
        Engine::Assets::Load<Configuration>("config/C.json");
        ADD_FAILURE() << "a string speed was accepted";
    } catch (const Engine::AssetError& e) {
        // The error gives the path as passed to Load, without the temporary root, and the field as
        // a JSON pointer with a leading slash.
        EXPECT_EQ(e.file(), "config/C.json");
        EXPECT_EQ(e.jsonPath(), "/BirdSpeed");
    }
    Engine::Assets::ClearCache();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Skyvane
