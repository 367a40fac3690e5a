/*
 * These tests drive a file-backed preference store against a temporary folder of their own, mostly
 * by writing with one instance and reading with a new one, so that what is checked is what reached
 * the disk. The fixture supplies the folder, the file path and a log sink that collects messages,
 * since problems with the file are reported through the log and not thrown. Some tests plant
 * damaged bytes or a folder at the path before opening the store; others swap the rename step that
 * ends a save, to act out a crash or a full disk. In each of these cases the earlier content must
 * survive, either in place or in a copy beside it.
 */
#include "engine/prefs/FilePreferenceStore.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/prefs/MemoryPreferenceStore.hpp"
#include "tests/support/LoggedErrors.hpp"

namespace Skyvane::Engine {
namespace {
namespace fs = std::filesystem;

// Opened in binary mode so kept copies can be compared byte for byte. A file that cannot be opened
// reads as an empty string.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces any earlier content. The parent folder must exist, because a stream that fails to open
// drops the bytes without an error; callers create the folder first.
void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class FilePreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests apart, even when several run at once in
        // separate processes. The folder is cleared but not created, because creating it is part
        // of what the store is tested for.
        dir = fs::temp_directory_path() / ("skyvane-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        file = dir / "prefs.json";
        // The sink captures the fixture, so it has to be taken out again before the fixture is
        // destroyed; TearDown does that with the sink returned here.
        previousSink = Log::SetSink([this](Log::Level level, const std::string& message) {
            logged.push_back({level, message});
        });
    }
    void TearDown() override {
        Log::SetSink(previousSink);
        fs::remove_all(dir);
    }
    // The folder must exist, since the directory iterator throws otherwise. Entries come in no
    // particular order, so callers that expect more than one must not rely on it.
    std::vector<fs::path> filesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
        return found;
    }

    fs::path dir, file;
    Log::Sink previousSink;
    std::vector<std::pair<Log::Level, std::string>> logged;
};

TEST_F(FilePreferenceStoreTest, CreatesFolderAndRoundTripsAcrossInstances) {
    {
        // The inner scope ends this store before the file is opened again, so the second one can
        // know only what was saved.
        FilePreferenceStore store(file);
        EXPECT_TRUE(fs::is_directory(dir));
        store.SetInt("Level", 3);
        store.SetInt("SoundsOn", -1);
        store.SetString("EggTime", "638000000000000000");
        store.SetString("Skins", "");
    }
    FilePreferenceStore again(file);
    EXPECT_EQ(again.GetInt("Level"), 3);
    EXPECT_EQ(again.GetInt("SoundsOn"), -1);
    EXPECT_EQ(again.GetString("EggTime"), "638000000000000000");
    // An empty string is a stored value, not a missing key: the key exists and the fallback "x" is
    // not used.
    EXPECT_TRUE(again.HasKey("Skins"));
    EXPECT_EQ(again.GetString("Skins", "x"), "");
    // Typed on disk, so an int and a numeric string never get confused on reload.
    EXPECT_EQ(nlohmann::json::parse(readAll(file)),
              nlohmann::json::parse(R"({"EggTime":{"string":"638000000000000000"},"Level":{"int":3},
                                        "Skins":{"string":""},"SoundsOn":{"int":-1}})"));
    EXPECT_TRUE(filesStartingWith("prefs.json.tmp").empty());
}

// The same rules for every back end: defaults for missing keys and for values of the other type.
TEST_F(FilePreferenceStoreTest, DefaultsAndTypeMismatchInEveryBackEnd) {
    // Both back ends run through the base interface with the same calls, so a difference in their
    // rules shows up here.
    std::vector<std::unique_ptr<PreferenceStore>> stores;
    stores.push_back(std::make_unique<MemoryPreferenceStore>());
    stores.push_back(std::make_unique<FilePreferenceStore>(file));
    for (auto& store : stores) {
        EXPECT_FALSE(store->HasKey("Level"));
        EXPECT_EQ(store->GetInt("Level"), 0);
        EXPECT_EQ(store->GetInt("Level", 7), 7);
        EXPECT_EQ(store->GetString("Bird"), "");
        EXPECT_EQ(store->GetString("Bird", "none"), "none");

        store->SetString("Level", "3");
        EXPECT_TRUE(store->HasKey("Level"));
        // The string "3" is not converted: asked for as an int, it gives the fallback 9.
        EXPECT_EQ(store->GetInt("Level", 9), 9);
        store->SetInt("Bird", 2);
        EXPECT_EQ(store->GetString("Bird", "none"), "none");

        // Setting the other type replaces the value and its type.
        store->SetInt("Level", 4);
        EXPECT_EQ(store->GetInt("Level"), 4);
        EXPECT_EQ(store->GetString("Level", "gone"), "gone");
    }
}

TEST_F(FilePreferenceStoreTest, DeleteIsPersisted) {
    {
        FilePreferenceStore store(file);
        store.SetInt("Level", 5);
        store.SetInt("Quote", 8);
        store.DeleteKey("Level");
        // Deleting a key that was never set must do no harm.
        store.DeleteKey("NeverThere");
        EXPECT_FALSE(store.HasKey("Level"));
        EXPECT_EQ(store.GetInt("Level", -1), -1);
    }
    FilePreferenceStore again(file);
    EXPECT_FALSE(again.HasKey("Level"));
    EXPECT_EQ(again.GetInt("Quote"), 8);
}

TEST_F(FilePreferenceStoreTest, UnreadableFileIsMovedAsideAndStoreStartsEmpty) {
    // Some entries are broken JSON and others are valid JSON of the wrong shape; one bad entry
    // makes the whole file unreadable. The value 4294967296 is 2 to the power 32, so cutting it
    // down to 32 bits would turn it into 0 without notice.
    const std::vector<std::string> corrupt = {
        "",                                // truncated to nothing
        "{\"Level\":{\"int\":3",           // torn mid-write
        "[1,2]",                           // not an object
        "{\"Level\":3}",                   // untyped value
        "{\"Level\":{\"int\":1.5}}",       // not an integer
        "{\"Level\":{\"int\":4294967296}}",  // out of int range
        "{\"Bird\":{\"string\":2}}",       // wrong type under "string"
        "{\"Bird\":{\"int\":1,\"string\":\"x\"}}",
    };
    for (const std::string& bytes : corrupt) {
        SCOPED_TRACE(bytes);
        // Each round starts from an empty folder and an empty log, otherwise the counts of one
        // copy and one message would include earlier rounds.
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeAll(file, bytes);
        logged.clear();

        FilePreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("Level"));
        EXPECT_FALSE(store.HasKey("Bird"));
        EXPECT_FALSE(fs::exists(file));

        auto aside = filesStartingWith("prefs.json.corrupt-");
        // An ASSERT, because the lines below index the first element.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readAll(aside[0]), bytes);
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].first, Log::Level::Warning);
        EXPECT_NE(logged[0].second.find(aside[0].string()), std::string::npos) << logged[0].second;

        // The kept copy survives the next write.
        store.SetInt("Level", 1);
        EXPECT_EQ(readAll(aside[0]), bytes);
        // The first store is still alive while a new one reads the file, so the value must have
        // been saved by SetInt itself and not on destruction.
        EXPECT_EQ(FilePreferenceStore(file).GetInt("Level"), 1);
    }
}

TEST_F(FilePreferenceStoreTest, SecondCorruptionDoesNotOverwriteTheFirstKeptCopy) {
    fs::create_directories(dir);
    // Neither text is JSON, so each opening moves the file aside. The two happen in quick
    // succession, so the names of the copies must differ even then.
    writeAll(file, "first");
    FilePreferenceStore first(file);
    writeAll(file, "second");
    FilePreferenceStore second(file);
    auto aside = filesStartingWith("prefs.json.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {readAll(aside[0]), readAll(aside[1])};
    // Sorted because the folder listing has no fixed order.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(FilePreferenceStoreTest, CrashBeforeRenameKeepsOldContent) {
    {
        FilePreferenceStore store(file);
        store.SetInt("Level", 2);
    }
    const std::string before = readAll(file);
    {
        FilePreferenceStore store(file);
        // The process dies after the temporary file is flushed and before it replaces the real one.
        store.SetRenameStep([](const fs::path&, const fs::path&) {});
        store.SetInt("Level", 3);
        store.SetString("Bird", "new");
        EXPECT_EQ(readAll(file), before);
    }
    {
        FilePreferenceStore restarted(file);
        EXPECT_EQ(restarted.GetInt("Level"), 2);
        EXPECT_FALSE(restarted.HasKey("Bird"));
        // The stale temporary file left by the crash does not get in the way of the next write.
        restarted.SetInt("Level", 4);
    }
    EXPECT_EQ(FilePreferenceStore(file).GetInt("Level"), 4);
    EXPECT_TRUE(logged.empty());
}

TEST_F(FilePreferenceStoreTest, FailedWriteIsLoggedAndKeepsValueForThisRun) {
    // The expected text spans the store's own prefix and the start of the message thrown by the
    // rename step below.
    Testing::ExpectLoggedError expected("preferences: not saved: cannot rename");
    FilePreferenceStore store(file);
    store.SetInt("Level", 1);
    // Installed after the first save, so the file holds 1 when the second save fails.
    store.SetRenameStep([](const fs::path&, const fs::path& to) {
        throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "cannot rename to " + to.string());
    });
    EXPECT_NO_THROW(store.SetInt("Level", 2));
    // Memory and disk now differ on purpose: this store answers 2, while a new one opened on the
    // file still reads 1.
    EXPECT_EQ(store.GetInt("Level"), 2);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].first, Log::Level::Error);
    EXPECT_EQ(FilePreferenceStore(file).GetInt("Level"), 1);
}

}  // namespace
}  // namespace Skyvane::Engine

namespace Skyvane::Engine {
namespace {

TEST_F(FilePreferenceStoreTest, KeepAsideCopiesTheFileOnceBeforeTheGameReplacesAValue) {
    fs::create_directories(dir);
    // Well-formed and typed, so the file loads normally; Level merely has a type other than the
    // one the game goes on to write.
    writeAll(file, R"({"Bird":{"int":99},"Level":{"string":"3"}})");
    FilePreferenceStore store(file);
    EXPECT_EQ(store.TypeOf("Level"), PreferenceStore::ValueType::String);
    EXPECT_EQ(store.TypeOf("Bird"), PreferenceStore::ValueType::Int);
    EXPECT_EQ(store.TypeOf("Quote"), PreferenceStore::ValueType::Missing);
    const std::string original = readAll(file);

    store.KeepAside("Level");
    store.SetInt("Level", 3);
    // By now Level has been rewritten on disk. A second copy would hold the changed value, so this
    // call must leave the first copy as the only one.
    store.KeepAside("Bird");
    store.SetInt("Bird", 0);
    const auto copies = filesStartingWith("prefs.json.unusable-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readAll(copies[0]), original) << "the copy holds both values as they were";
    EXPECT_EQ(FilePreferenceStore(file).GetInt("Level", -1), 3);
}

TEST_F(FilePreferenceStoreTest, AFolderInThePlaceOfTheFileIsNamedAndLeftAlone) {
    // Creates a folder at the very path where the store expects its file.
    fs::create_directories(file);
    Testing::ExpectLoggedError expected("is a folder, not a file");
    FilePreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("Level"));
    // Only the first message is checked, and more may follow; the ASSERT guards the indexing
    // below.
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged[0].first, Log::Level::Error);
    EXPECT_NE(logged[0].second.find("is a folder, not a file"), std::string::npos) << logged[0].second;
    EXPECT_TRUE(fs::is_directory(file)) << "a folder a person made is not moved";
    EXPECT_TRUE(filesStartingWith("prefs.json.corrupt-").empty());
}

}  // namespace
}  // namespace Skyvane::Engine
