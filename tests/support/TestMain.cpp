// The main of every test program: GoogleTest, with each test starting and ending on a fresh engine and
// failing on any error logged during it that it did not declare with ExpectLoggedError.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
