/*
 * Checks an event log that collects events in memory until Send appends them to a file, one JSON
 * object per line, and traces them. Events that cannot be written stay pending for the next Send,
 * and a damaged or half-written line must not remain in the file. Analytics and Log keep static
 * state, so the fixture gives each test its own folder, a fake clock and capturing sinks, and
 * resets the engine before those captures go away.
 */
#include "engine/sdk/Analytics.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <fstream>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/support/EngineReset.hpp"
#include "tests/support/LoggedErrors.hpp"

namespace Skyvane::Engine {
namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A missing file gives an empty list, since the first getline fails. An unterminated last line is
// returned like a whole one, so callers that care about torn lines have to parse them.
std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs and sibling tests out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("skyvane-analytics-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left a folder of the same name, whose old
        // lines would spoil the counts.
        fs::remove_all(dir);
        Analytics::SetDataDir(dir / "data");
        // 2026-12-23T13:47:31Z, then one second later per report.
        Analytics::SetClock([this] {
            // Each reading moves the clock on by a second, so the stamps also show how often it
            // was read.
            return std::chrono::system_clock::time_point(std::chrono::seconds(1798033651 + ticks++));
        });
        Log::SetSink([this](Log::Level level, const std::string& message) {
            if (level == Log::Level::Error) errors.push_back(message);
        });
        Log::SetTraceSink([this](const Json& line) {
            if (line["type"] == "analytics") traced.push_back(line);  // errors are traced too
        });
    }
    void TearDown() override {
        Testing::ResetEngine();  // the sinks and the clock capture this fixture
        fs::remove_all(dir);
    }
    fs::path dir;
    int ticks = 0;
    std::vector<std::string> errors;
    std::vector<Json> traced;
};

TEST_F(AnalyticsTest, BuffersUntilSendThenAppendsOneOrderedLinePerEvent) {
    EXPECT_EQ(Analytics::Output(), dir / "data" / "analytics.jsonl");
    Analytics::ReportEvent("level_start", {{"level", 0}});
    // Parameters in an order that sorting would change.
    Analytics::ReportEvent("level_finish", {{"level", 3}, {"result", "lose"}, {"time", 12}, {"progress", 40}});
    EXPECT_EQ(Analytics::Pending(), 2u);
    EXPECT_FALSE(fs::exists(Analytics::Output()));
    EXPECT_TRUE(traced.empty());

    Analytics::Send();
    EXPECT_EQ(Analytics::Pending(), 0u);
    // Whole lines are compared to fix the key order too: sorted keys would put progress before
    // result.
    EXPECT_THAT(readLines(Analytics::Output()),
                ::testing::ElementsAre(
                    R"({"name":"level_start","params":{"level":0},"utc":"2026-12-23T13:47:31Z"})",
                    R"({"name":"level_finish","params":{"level":3,"result":"lose","time":12,"progress":40},"utc":"2026-12-23T13:47:32Z"})"));
    ASSERT_EQ(traced.size(), 2u);
    // The traced form has frame and type in front and leaves out utc.
    EXPECT_EQ(traced[1].dump(),
              R"({"frame":0,"type":"analytics","name":"level_finish","params":{"level":3,"result":"lose","time":12,"progress":40}})");

    // Later sends append; an empty send writes nothing.
    Analytics::Send();
    Analytics::ReportEvent("level_finish", {{"level", 3}, {"result", "win"}, {"ratio", 0.5}});
    Analytics::Send();
    auto lines = readLines(Analytics::Output());
    ASSERT_EQ(lines.size(), 3u);
    // The stamp ends in :33, the third reading, so the empty Send before it did not read the
    // clock.
    EXPECT_EQ(lines[2], R"({"name":"level_finish","params":{"level":3,"result":"win","ratio":0.5},"utc":"2026-12-23T13:47:33Z"})");
    EXPECT_EQ(traced.size(), 3u);
}

TEST_F(AnalyticsTest, RejectsParametersThatAreNotNumbersOrStrings) {
    EXPECT_THROW(Analytics::ReportEvent("bad", Json::array({1, 2})), std::invalid_argument);
    EXPECT_THROW(Analytics::ReportEvent("bad", {{"nested", {{"a", 1}}}}), std::invalid_argument);
    EXPECT_THROW(Analytics::ReportEvent("bad", {{"flag", true}}), std::invalid_argument);
    EXPECT_EQ(Analytics::Pending(), 0u);
    // The three refused events left no trace: nothing is pending, and this one still gets the
    // first stamp, :31.
    Analytics::ReportEvent("no_params");
    Analytics::Send();
    EXPECT_THAT(readLines(Analytics::Output()),
                ::testing::ElementsAre(R"({"name":"no_params","params":{},"utc":"2026-12-23T13:47:31Z"})"));
}

TEST_F(AnalyticsTest, UnwritableFileKeepsEventsForTheNextSend) {
    Testing::ExpectLoggedError expected("analytics: cannot write");
    fs::create_directories(dir);
    fs::path blocked = dir / "blocked";
    // A regular file where the parent folder should be makes the write fail whatever rights the
    // user has, which a permission change would not do for root.
    std::ofstream(blocked) << "a file where a folder should be";
    Analytics::SetOutput(blocked / "analytics.jsonl");
    Analytics::ReportEvent("level_start", {{"level", 1}});
    Analytics::Send();
    EXPECT_EQ(Analytics::Pending(), 1u);
    EXPECT_EQ(errors.size(), 1u);
    // An event is not traced while its write fails, so a retry does not trace it twice: the count
    // is 1 after the second Send.
    EXPECT_TRUE(traced.empty());

    // Setting the data folder also replaces the blocked output path, and the pending event goes to
    // the new file.
    Analytics::SetDataDir(dir / "data");
    Analytics::Send();
    EXPECT_EQ(Analytics::Pending(), 0u);
    EXPECT_EQ(readLines(Analytics::Output()).size(), 1u);
    EXPECT_EQ(traced.size(), 1u);
}

TEST_F(AnalyticsTest, WithoutOutputEventsAreOnlyTraced) {
    // An empty path turns the file off. Send still traces the event and clears it from the buffer,
    // and not even the folder is created.
    Analytics::SetOutput({});
    Analytics::ReportEvent("level_start", {{"level", 2}});
    Analytics::Send();
    EXPECT_EQ(Analytics::Pending(), 0u);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["params"]["level"], 2);
    EXPECT_FALSE(fs::exists(dir));
}

}  // namespace
}  // namespace Skyvane::Engine

namespace Skyvane::Engine {
namespace {

TEST_F(AnalyticsTest, ATornLastLineIsCutBackWhenTheFileIsOpened) {
    fs::create_directories(dir / "data");
    const fs::path file = dir / "data" / "analytics.jsonl";
    std::vector<std::string> warnings;
    auto errorsSink = Log::SetSink([&](Log::Level level, const std::string& message) {
        if (level == Log::Level::Warning) warnings.push_back(message);
    });
    const std::string whole = R"({"name":"level_start","params":{"level":0},"utc":"2026-12-23T13:47:31Z"})";
    // The second record stops mid-word without a newline, as an interrupted append would leave it;
    // the fragment is 18 bytes long, the number the warning has to name.
    std::ofstream(file, std::ios::binary) << whole << "\n" << R"({"name":"level_fin)";
    // The same folder as in SetUp, set again now that the torn file exists.
    Analytics::SetDataDir(dir / "data");
    Analytics::ReportEvent("level_start", {{"level", 1}});
    Analytics::Send();
    Log::SetSink(errorsSink);

    const auto lines = readLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], whole);
    // The line count alone proves little: an event glued to the fragment would also make two
    // lines, but the second would not parse.
    for (const std::string& line : lines) EXPECT_TRUE(Json::accept(line)) << line;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("torn line (18 bytes)"), std::string::npos) << warnings[0];
}

TEST_F(AnalyticsTest, AnAppendThatFailsHalfwayLeavesNoPartOfALine) {
    Analytics::ReportEvent("level_start", {{"level", 0}});
    Analytics::Send();
    const fs::path file = Analytics::Output();
    const auto sizeBefore = fs::file_size(file);
    // A file-size limit a few bytes past the end: the kernel writes those bytes, then refuses the rest, as a
    // disk that fills up mid-write does.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // SIGXFSZ ends the process by default; when it is ignored, the write fails with an error
    // instead.
    auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = previous;
    // Only the soft limit is lowered, because an unprivileged process may raise that again up to
    // the hard limit but could not undo a lowered hard limit.
    tight.rlim_cur = sizeBefore + 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    Analytics::ReportEvent("level_finish", {{"level", 0}, {"result", "win"}});
    {
        Testing::ExpectLoggedError expected("analytics: cannot write");
        Analytics::Send();
    }
    // The limit applies to the whole process, so it is lifted before the checks and before the
    // second Send.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_EQ(fs::file_size(file), sizeBefore) << "the part that was written is taken back";
    EXPECT_EQ(Analytics::Pending(), 1u);
    ASSERT_EQ(errors.size(), 1u);
    // The kept event now goes out whole. Leftover bytes of the first try would stand in front of
    // it and fail the parse below.
    Analytics::Send();
    const auto lines = readLines(file);
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_TRUE(Json::accept(line)) << line;
}

}  // namespace
}  // namespace Skyvane::Engine
