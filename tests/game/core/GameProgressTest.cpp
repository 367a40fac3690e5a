/*
 * Checks how saved progress travels between GameProgress and the preference store, including what
 * happens when the stored data is damaged. The fixture installs an in-memory store and a log sink
 * that counts warnings, so a test can plant a raw value, read it through GameProgress, then look
 * at the result, the rewritten value and the warning count together. Both the store and the sink
 * are global, which is why they are installed before each test and the sink is put back
 * afterwards. The unlocked skins differ from the other values: they are held as a list that has to
 * be loaded with Restore before it is used.
 */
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
        _warnings = 0;
        auto previous = Engine::Log::SetSink([this](Engine::Log::Level level, const std::string&) {
            _warnings += level == Engine::Log::Level::Warning;
        });
        // One test calls SetUp again for each of its cases. By then SetSink returns this fixture's
        // own sink, so a sink that was saved earlier must not be overwritten, or TearDown would
        // put back a lambda pointing at a destroyed fixture.
        if (!_previousSink) _previousSink = std::move(previous);
        auto store = std::make_unique<Engine::MemoryPreferenceStore>();
        // Taken before the move, because Preferences owns the store from then on. The pointer goes
        // stale once another store is installed, so SetUp renews it every time.
        _store = store.get();
        Engine::Preferences::SetStore(std::move(store));
    }
    void TearDown() override { Engine::Log::SetSink(_previousSink); }  // the sink captures this fixture
    // The fallback text lets a test tell a missing key from a stored empty string.
    std::string Stored(const std::string& key) const { return _store->GetString(key, "<missing>"); }

    Engine::MemoryPreferenceStore* _store = nullptr;
    int _warnings = 0;
    Engine::Log::Sink _previousSink;
    // Constructed before SetUp installs the store. That works because its values are looked up in
    // the current store on each read, which also lets one object serve several stores in a row.
    GameProgress _progress;
};

TEST_F(GameProgressTest, FreshInstallationReadsTheDefaults) {
    EXPECT_EQ(_progress.CurrentLevel(), 0);
    EXPECT_EQ(_progress.CurrentBird(), 0);
    EXPECT_TRUE(_progress.SoundsOn());
    EXPECT_FALSE(_progress.HasEgg());
    EXPECT_EQ(_progress.EggTime(), 0);
    _progress.UnlockedSkins.Restore();
    // With no key stored, the list falls back to skin 0 alone. An empty stored string is different
    // and gives an empty list.
    EXPECT_EQ(_progress.UnlockedSkins.ReceivedSkins(), std::vector<int32_t>{0});
    EXPECT_TRUE(_store->All().empty()) << "reading must not write";
}

TEST_F(GameProgressTest, ValuesAreReadFromTheStoreEveryTime) {
    _progress.SetCurrentLevel(4);
    _progress.SetCurrentBird(6);
    EXPECT_EQ(_store->GetInt("Level"), 4);
    EXPECT_EQ(_store->GetInt("Bird"), 6);
    // Another writer (another GameProgress, or the store itself) is seen at once.
    _store->SetInt("Level", 9);
    EXPECT_EQ(_progress.CurrentLevel(), 9);
    EXPECT_EQ(GameProgress{}.CurrentBird(), 6);
}

TEST_F(GameProgressTest, SoundsOnIsOnlyOnForOneAndWritingSetsTheVolumeFirst) {
    _store->SetInt("SoundsOn", 2);
    EXPECT_FALSE(_progress.SoundsOn());
    _store->SetInt("SoundsOn", 1);
    EXPECT_TRUE(_progress.SoundsOn());

    _progress.SetSoundsOn(false);
    EXPECT_EQ(Engine::AudioVolume::Master(), 0.0f);
    // The fallback of -1 proves that 0 was really written, since a missing key would give -1.
    EXPECT_EQ(_store->GetInt("SoundsOn", -1), 0);
    EXPECT_FALSE(_progress.SoundsOn());

    _progress.SetSoundsOn(true);
    EXPECT_EQ(Engine::AudioVolume::Master(), 1.0f);
    EXPECT_EQ(_store->GetInt("SoundsOn", -1), 1);
}

TEST_F(GameProgressTest, EggIsStoredInThePackedUtcFormAndReadsBackAsTheSameInstant) {
    const DateTime granted = DateTime::FromParts(2025, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    // 1 January plus 24 h is 2 January, 638713728000000000 ticks. Adding 2^62 for the Utc kind
    // gives the 5250399746427387904 expected below, kept as decimal text.
    _progress.SetEggTime(granted.AddHours(24).ToBinary());

    EXPECT_TRUE(_progress.HasEgg());
    EXPECT_EQ(Stored("EggTime"), "5250399746427387904");
    const DateTime due = DateTime::FromBinary(_progress.EggTime());
    EXPECT_EQ(due.Ticks(), 638713728000000000LL);
    EXPECT_EQ(due.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(due.Year(), 2025);
    EXPECT_EQ(due.Month(), 1);
    EXPECT_EQ(due.Day(), 2);
    EXPECT_EQ(due.Hour(), 0);

    _progress.ClearEggTime();
    EXPECT_FALSE(_progress.HasEgg());
    EXPECT_EQ(_progress.EggTime(), 0);
    // Clearing removes the key rather than storing 0, because HasEgg goes by the presence of the
    // key and not by its value.
    EXPECT_FALSE(_store->HasKey("EggTime"));
}

TEST_F(GameProgressTest, DamagedEggTimeReadsAsZeroWithAWarningPerRead) {
    int warnings = 0;
    // Stands in for the fixture's sink and counts only warnings that name the key. It captures
    // locals by reference, so it has to be replaced again before the test returns.
    auto previous = Engine::Log::SetSink([&](Engine::Log::Level level, const std::string& message) {
        warnings += level == Engine::Log::Level::Warning && message.find("EggTime") != std::string::npos;
    });
    // The whole text must be a plain decimal number: no blanks, no plus sign, no trailing
    // characters. The last entry is one above INT64_MAX.
    const char* damaged[] = {"", "abc", "12x", " 12", "12 ", "+12", "-", "1.5", "9223372036854775808"};
    for (const char* text : damaged) {
        _store->SetString("EggTime", text);
        EXPECT_EQ(_progress.EggTime(), 0) << '"' << text << '"';
        // Damaged text still counts as an egg, with a time of 0.
        EXPECT_TRUE(_progress.HasEgg());
    }
    EXPECT_EQ(warnings, static_cast<int>(std::size(damaged)));

    // Plain values at the edges of the range still read exactly, without a warning.
    _store->SetString("EggTime", "-9223372036854775808");
    EXPECT_EQ(_progress.EggTime(), INT64_MIN);
    _store->SetString("EggTime", "9223372036854775807");
    EXPECT_EQ(_progress.EggTime(), INT64_MAX);
    EXPECT_EQ(warnings, static_cast<int>(std::size(damaged)));
    Engine::Log::SetSink(previous);
}

TEST_F(GameProgressTest, RestoreKeepsUsableSkinsOnceInOrderAndStoresTheCleanedList) {
    struct Case {
        const char* text;
        // Exclusive upper bound for skin numbers: with 8, skin 7 is kept and 8 is dropped. nullopt
        // leaves only the int32_t range as the bound.
        std::optional<int32_t> limit;
        std::vector<int32_t> skins;
        const char* storedAfter;
    };
    // In "3;;7;x;3;" the empty entry, the x and the second 3 are dropped, which leaves "3;7;".
    // Text with nothing to drop but empty entries, such as ";;", or with no closing separator,
    // such as "4", is left as it was stored.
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
        _store->SetString("Skins", c.text);
        const int warningsBefore = _warnings;
        _progress.UnlockedSkins.Restore(c.limit);
        EXPECT_EQ(_progress.UnlockedSkins.ReceivedSkins(), c.skins) << '"' << c.text << '"';
        EXPECT_EQ(Stored("Skins"), c.storedAfter) << '"' << c.text << '"';
        // Rewriting and warning go together: one warning for the whole list, however many entries
        // were dropped.
        const bool cleaned = std::string(c.text) != c.storedAfter;
        EXPECT_EQ(_warnings - warningsBefore, cleaned ? 1 : 0) << '"' << c.text << '"';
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
    auto level = [&] { return int64_t{_progress.CurrentLevel()}; };
    auto bird = [&] { return int64_t{_progress.CurrentBird()}; };
    auto sounds = [&] { return int64_t{_progress.SoundsOn()}; };
    auto egg = [&] { return _progress.EggTime(); };
    // A number stored under the wrong type is converted if it is in range, so the text "3" becomes
    // level 3 and the integer 12 becomes the egg time "12". Otherwise a replacement is used:
    // "three" and "-3" both give level 0. For sounds, unreadable text gives the default 1, while
    // the number 2 gives 0.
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
        // A fresh store and a zero count per case, so that a value set aside by an earlier row
        // with the same key cannot satisfy this one.
        SetUp();
        if (const int* number = std::get_if<int>(&c.stored)) _store->SetInt(c.key, *number);
        else _store->SetString(c.key, std::get<std::string>(c.stored));
        EXPECT_EQ(c.read(), c.used) << c.key;
        EXPECT_EQ(_warnings, 1) << c.key;
        EXPECT_EQ(_store->All().at(c.key), c.storedAfter) << c.key;
        EXPECT_EQ(_store->Aside().at(c.key), c.stored) << c.key << ": the unusable value must stay recoverable";
        // Read again: the sound value is what is stored now, without another word.
        EXPECT_EQ(c.read(), c.used) << c.key;
        EXPECT_EQ(_warnings, 1) << c.key;
    }
}

TEST_F(GameProgressTest, AnUnusableBirdFallsBackToTheFirstOwnedSkin) {
    _store->SetString("Skins", "4;1;");
    _store->SetInt("Bird", 99);
    _progress.UnlockedSkins.Restore(8);
    // 99 is outside the limit of 8, so the first skin in unlock order is taken: 4, not the lower
    // 1.
    EXPECT_EQ(_progress.PlayableBird(8), 4);
    EXPECT_EQ(_store->GetInt("Bird"), 4);
    EXPECT_EQ(_store->Aside().at("Bird"), Engine::MemoryPreferenceStore::Value{99});
    EXPECT_EQ(_warnings, 1);
    _store->SetInt("Bird", 7);
    // Skin 7 is not in the owned list "4;1;" and is still accepted, since the range alone decides
    // here.
    EXPECT_EQ(_progress.PlayableBird(8), 7) << "an in-range skin is the player's choice";
    EXPECT_EQ(_warnings, 1);
}

TEST(StoredValueTest, CountersSaturateInsteadOfWrapping) {
    EXPECT_EQ(StoredValue::Next(0), 1);
    EXPECT_EQ(StoredValue::Next(2147483646), 2147483647);
    // INT32_MAX stays where it is, as adding 1 would overflow the signed type.
    EXPECT_EQ(StoredValue::Next(2147483647), 2147483647);
}

TEST_F(GameProgressTest, AddWritesOnlyNewSkinsInUnlockOrder) {
    _progress.UnlockedSkins.Restore();
    // Skin 0 is already in the default list, so nothing is written and the key stays absent.
    _progress.UnlockedSkins.Add(0);
    EXPECT_FALSE(_store->HasKey("Skins"));
    _progress.UnlockedSkins.Add(1);
    // The first real addition writes the full list, including the default 0 that had never been
    // stored.
    EXPECT_EQ(Stored("Skins"), "0;1;");
    _progress.UnlockedSkins.Add(2);
    EXPECT_EQ(Stored("Skins"), "0;1;2;");
    _progress.UnlockedSkins.Add(5);
    _progress.UnlockedSkins.Add(1);
    EXPECT_EQ(Stored("Skins"), "0;1;2;5;");

    // What was written restores to the same list.
    CollectionState again("Skins");
    again.Restore();
    EXPECT_EQ(again.ReceivedSkins(), (std::vector<int32_t>{0, 1, 2, 5}));
}

TEST_F(GameProgressTest, RestoreReplacesTheListRatherThanAppending) {
    _store->SetString("Skins", "1;2;");
    _progress.UnlockedSkins.Restore();
    // If Restore appended and let duplicates through, the second call would give 1, 2, 1, 2.
    _progress.UnlockedSkins.Restore();
    EXPECT_EQ(_progress.UnlockedSkins.ReceivedSkins(), (std::vector<int32_t>{1, 2}));
}

}  // namespace
}  // namespace Skyvane
