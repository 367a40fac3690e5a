// The main of every test program: GoogleTest, with each test starting and ending on a fresh engine and
// failing on any error logged during it that it did not declare with ExpectLoggedError.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/support/EngineReset.hpp"
#include "tests/support/LoggedErrors.hpp"

namespace {

using namespace Skyvane::Engine::Testing;

class FreshEngineListener : public ::testing::EmptyTestEventListener {
    // Before the fixture is built and after it is gone, so no test sees what an earlier one left behind,
    // even when a whole program runs in one process.
    void OnTestStart(const ::testing::TestInfo&) override { ResetEngine(); }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (int leaked = LiveExpectedErrors())
            ADD_FAILURE_AT(test.file(), test.line()) << leaked << " ExpectLoggedError outlived the test";
        ResetEngine();
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    WatchLoggedErrors();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEngineListener);
    const int status = RUN_ALL_TESTS();
    // CTest counts a skipped GoogleTest test as passed. With CI=true a check that cannot run (no display, no
    // fonts) fails instead of passing unseen.
    const char* ci = std::getenv("CI");
    const int skipped = ::testing::UnitTest::GetInstance()->skipped_test_count();
    if (status == 0 && ci && std::string_view(ci) == "true" && skipped > 0) {
        std::printf("FAILED: %d test(s) skipped; with CI=true every test must run\n", skipped);
        return 1;
    }
    return status;
}
