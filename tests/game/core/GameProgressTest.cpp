#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioVolume.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/MemoryPreferenceStore.hpp"
#include "engine/prefs/Preferences.hpp"
#include "game/core/DateTime.hpp"
#include "game/core/GameProgress.hpp"

namespace Skyvane {
namespace {

class GameProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = std::make_unique<Engine::MemoryPreferenceStore>();
        store_ = store.get();
        Engine::Preferences::SetStore(std::move(store));
        Engine::AudioVolume::SetMaster(1.0f);
    }
    void TearDown() override { Engine::Preferences::SetStore(nullptr); }
    std::string Stored(const std::string& key) const { return store_->GetString(key, "<missing>"); }

    Engine::MemoryPreferenceStore* store_ = nullptr;
    GameProgress progress_;
};

TEST_F(GameProgressTest, FreshInstallationReadsTheDefaults) {
    EXPECT_EQ(progress_.CurrentLevel(), 0);
    EXPECT_EQ(progress_.CurrentBird(), 0);
    EXPECT_TRUE(progress_.SoundsOn());
    EXPECT_FALSE(progress_.HasEgg());
    EXPECT_EQ(progress_.EggTime(), 0);
    progress_.UnlockedSkins.Restore();
    EXPECT_EQ(progress_.UnlockedSkins.ReceivedSkins(), std::vector<int32_t>{0});
    EXPECT_TRUE(store_->All().empty()) << "reading must not write";
}

TEST_F(GameProgressTest, ValuesAreReadFromTheStoreEveryTime) {
    progress_.SetCurrentLevel(4);
    progress_.SetCurrentBird(6);
    EXPECT_EQ(store_->GetInt("Level"), 4);
    EXPECT_EQ(store_->GetInt("Bird"), 6);
    // Another writer (another GameProgress, or the store itself) is seen at once.
    store_->SetInt("Level", 9);
    EXPECT_EQ(progress_.CurrentLevel(), 9);
    EXPECT_EQ(GameProgress{}.CurrentBird(), 6);
}

TEST_F(GameProgressTest, SoundsOnIsOnlyOnForOneAndWritingSetsTheVolumeFirst) {
    store_->SetInt("SoundsOn", 2);
    EXPECT_FALSE(progress_.SoundsOn());
    store_->SetInt("SoundsOn", 1);
    EXPECT_TRUE(progress_.SoundsOn());

    progress_.SetSoundsOn(false);
    EXPECT_EQ(Engine::AudioVolume::Master(), 0.0f);
    EXPECT_EQ(store_->GetInt("SoundsOn", -1), 0);
    EXPECT_FALSE(progress_.SoundsOn());

    progress_.SetSoundsOn(true);
    EXPECT_EQ(Engine::AudioVolume::Master(), 1.0f);
    EXPECT_EQ(store_->GetInt("SoundsOn", -1), 1);
}

TEST_F(GameProgressTest, EggIsStoredInThePackedUtcFormAndReadsBackAsTheSameInstant) {
    const DateTime granted = DateTime::FromParts(2025, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    progress_.SetEggTime(granted.AddHours(24).ToBinary());

    EXPECT_TRUE(progress_.HasEgg());
    EXPECT_EQ(Stored("EggTime"), "5250399746427387904");
    const DateTime due = DateTime::FromBinary(progress_.EggTime());
    EXPECT_EQ(due.Ticks(), 638713728000000000LL);
    EXPECT_EQ(due.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(due.Year(), 2025);
    EXPECT_EQ(due.Month(), 1);
    EXPECT_EQ(due.Day(), 2);
    EXPECT_EQ(due.Hour(), 0);

    progress_.ClearEggTime();
    EXPECT_FALSE(progress_.HasEgg());
    EXPECT_EQ(progress_.EggTime(), 0);
    EXPECT_FALSE(store_->HasKey("EggTime"));
}

TEST_F(GameProgressTest, DamagedEggTimeReadsAsZeroWithAWarningPerRead) {
    int warnings = 0;
    auto previous = Engine::Log::SetSink([&](Engine::Log::Level level, const std::string& message) {
        warnings += level == Engine::Log::Level::Warning && message.find("EggTime") != std::string::npos;
    });
    const char* damaged[] = {"", "abc", "12x", " 12", "12 ", "+12", "-", "1.5", "9223372036854775808"};
    for (const char* text : damaged) {
        store_->SetString("EggTime", text);
        EXPECT_EQ(progress_.EggTime(), 0) << '"' << text << '"';
        EXPECT_TRUE(progress_.HasEgg());
    }
    EXPECT_EQ(warnings, static_cast<int>(std::size(damaged)));

    // Plain values at the edges of the range still read exactly, without a warning.
    store_->SetString("EggTime", "-9223372036854775808");
    EXPECT_EQ(progress_.EggTime(), INT64_MIN);
    store_->SetString("EggTime", "9223372036854775807");
    EXPECT_EQ(progress_.EggTime(), INT64_MAX);
    EXPECT_EQ(warnings, static_cast<int>(std::size(damaged)));
    Engine::Log::SetSink(previous);
}

TEST_F(GameProgressTest, RestoreKeepsOnlyDecimalPiecesInOrder) {
    struct Case {
        const char* text;
        std::vector<int32_t> skins;
    };
    const Case cases[] = {
        {"3;;7;x;3;", {3, 7, 3}},
        {"0;1;2;5;", {0, 1, 2, 5}},
        {"4", {4}},
        {"", {}},
        {";;", {}},
        {"-2;+3; 4;2147483647;2147483648;", {-2, 2147483647}},
    };
    for (const Case& c : cases) {
        store_->SetString("Skins", c.text);
        progress_.UnlockedSkins.Restore();
        EXPECT_EQ(progress_.UnlockedSkins.ReceivedSkins(), c.skins) << '"' << c.text << '"';
        EXPECT_EQ(Stored("Skins"), c.text) << "restoring must not rewrite the text";
    }
}

TEST_F(GameProgressTest, AddWritesOnlyNewSkinsInUnlockOrder) {
    progress_.UnlockedSkins.Restore();
    progress_.UnlockedSkins.Add(0);
    EXPECT_FALSE(store_->HasKey("Skins"));
    progress_.UnlockedSkins.Add(1);
    EXPECT_EQ(Stored("Skins"), "0;1;");
    progress_.UnlockedSkins.Add(2);
    EXPECT_EQ(Stored("Skins"), "0;1;2;");
    progress_.UnlockedSkins.Add(5);
    progress_.UnlockedSkins.Add(1);
    EXPECT_EQ(Stored("Skins"), "0;1;2;5;");

    // What was written restores to the same list.
    CollectionState again("Skins");
    again.Restore();
    EXPECT_EQ(again.ReceivedSkins(), (std::vector<int32_t>{0, 1, 2, 5}));
}

TEST_F(GameProgressTest, RestoreReplacesTheListRatherThanAppending) {
    store_->SetString("Skins", "1;2;");
    progress_.UnlockedSkins.Restore();
    progress_.UnlockedSkins.Restore();
    EXPECT_EQ(progress_.UnlockedSkins.ReceivedSkins(), (std::vector<int32_t>{1, 2}));
}

}  // namespace
}  // namespace Skyvane
