#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/AudioVolume.hpp"
#include "engine/core/Log.hpp"
#include "engine/prefs/MemoryPreferenceStore.hpp"
#include "engine/prefs/Preferences.hpp"
#include "game/core/DateTime.hpp"
#include "game/core/GameProgress.hpp"
#include "game/core/StoredValue.hpp"

namespace Skyvane {
namespace {

class GameProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        warnings_ = 0;
        auto previous = Engine::Log::SetSink([this](Engine::Log::Level level, const std::string&) {
            warnings_ += level == Engine::Log::Level::Warning;
        });
        if (!previousSink_) previousSink_ = std::move(previous);
        auto store = std::make_unique<Engine::MemoryPreferenceStore>();
        store_ = store.get();
        Engine::Preferences::SetStore(std::move(store));
        Engine::AudioVolume::SetMaster(1.0f);
    }
    void TearDown() override {
        Engine::Preferences::SetStore(nullptr);
        Engine::Log::SetSink(previousSink_);
    }
    std::string Stored(const std::string& key) const { return store_->GetString(key, "<missing>"); }

    Engine::MemoryPreferenceStore* store_ = nullptr;
    int warnings_ = 0;
    Engine::Log::Sink previousSink_;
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

TEST_F(GameProgressTest, RestoreKeepsUsableSkinsOnceInOrderAndStoresTheCleanedList) {
    struct Case {
        const char* text;
        std::optional<int32_t> limit;
        std::vector<int32_t> skins;
        const char* storedAfter;
    };
    const Case cases[] = {
        {"0;1;2;5;", 8, {0, 1, 2, 5}, "0;1;2;5;"},
        {"4", 8, {4}, "4"},
        {"", 8, {}, ""},
        {";;", 8, {}, ";;"},
        {"3;;7;x;3;", 8, {3, 7}, "3;7;"},
        {"x;;-5;99999999999;7;7;", 8, {7}, "7;"},
        {"0;8;9;", 8, {0}, "0;"},
        {"-2;+3; 4;2147483647;2147483648;", std::nullopt, {2147483647}, "2147483647;"},
    };
    for (const Case& c : cases) {
        store_->SetString("Skins", c.text);
        const int warningsBefore = warnings_;
        progress_.UnlockedSkins.Restore(c.limit);
        EXPECT_EQ(progress_.UnlockedSkins.ReceivedSkins(), c.skins) << '"' << c.text << '"';
        EXPECT_EQ(Stored("Skins"), c.storedAfter) << '"' << c.text << '"';
        const bool cleaned = std::string(c.text) != c.storedAfter;
        EXPECT_EQ(warnings_ - warningsBefore, cleaned ? 1 : 0) << '"' << c.text << '"';
    }
}

TEST_F(GameProgressTest, UnusableStoredValuesAreReportedOnceKeptAsideAndReplaced) {
    using Value = Engine::MemoryPreferenceStore::Value;
    struct Case {
        const char* key;
        Value stored;
        std::function<int64_t()> read;
        int64_t used;
        Value storedAfter;
    };
    auto level = [&] { return int64_t{progress_.CurrentLevel()}; };
    auto bird = [&] { return int64_t{progress_.CurrentBird()}; };
    auto sounds = [&] { return int64_t{progress_.SoundsOn()}; };
    auto egg = [&] { return progress_.EggTime(); };
    const Case cases[] = {
        {"Level", Value{-4}, level, 0, Value{0}},
        {"Level", Value{std::string("3")}, level, 3, Value{3}},
        {"Level", Value{std::string("three")}, level, 0, Value{0}},
        {"Level", Value{std::string("-3")}, level, 0, Value{0}},
        {"Bird", Value{-1}, bird, 0, Value{0}},
        {"Bird", Value{std::string("")}, bird, 0, Value{0}},
        {"SoundsOn", Value{2}, sounds, 0, Value{0}},
        {"SoundsOn", Value{std::string("0")}, sounds, 0, Value{0}},
        {"SoundsOn", Value{std::string("on")}, sounds, 1, Value{1}},
        {"EggTime", Value{12}, egg, 12, Value{std::string("12")}},
        {"EggTime", Value{std::string("soon")}, egg, 0, Value{std::string("0")}},
    };
    for (const Case& c : cases) {
        SetUp();
        if (const int* number = std::get_if<int>(&c.stored)) store_->SetInt(c.key, *number);
        else store_->SetString(c.key, std::get<std::string>(c.stored));
        EXPECT_EQ(c.read(), c.used) << c.key;
        EXPECT_EQ(warnings_, 1) << c.key;
        EXPECT_EQ(store_->All().at(c.key), c.storedAfter) << c.key;
        EXPECT_EQ(store_->Aside().at(c.key), c.stored) << c.key << ": the unusable value must stay recoverable";
        // Read again: the sound value is what is stored now, without another word.
        EXPECT_EQ(c.read(), c.used) << c.key;
        EXPECT_EQ(warnings_, 1) << c.key;
    }
}

TEST_F(GameProgressTest, AnUnusableBirdFallsBackToTheFirstOwnedSkin) {
    store_->SetString("Skins", "4;1;");
    store_->SetInt("Bird", 99);
    progress_.UnlockedSkins.Restore(8);
    EXPECT_EQ(progress_.PlayableBird(8), 4);
    EXPECT_EQ(store_->GetInt("Bird"), 4);
    EXPECT_EQ(store_->Aside().at("Bird"), Engine::MemoryPreferenceStore::Value{99});
    EXPECT_EQ(warnings_, 1);
    store_->SetInt("Bird", 7);
    EXPECT_EQ(progress_.PlayableBird(8), 7) << "an in-range skin is the player's choice";
    EXPECT_EQ(warnings_, 1);
}

TEST(StoredValueTest, CountersSaturateInsteadOfWrapping) {
    EXPECT_EQ(StoredValue::Next(0), 1);
    EXPECT_EQ(StoredValue::Next(2147483646), 2147483647);
    EXPECT_EQ(StoredValue::Next(2147483647), 2147483647);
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
