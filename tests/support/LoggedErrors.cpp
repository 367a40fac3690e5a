#include "tests/support/LoggedErrors.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/core/Log.hpp"

namespace Skyvane::Engine::Testing {
namespace {

// Errors may be logged from any thread; the expectations in scope are shared by all of them.
std::mutex& lock() {
    static std::mutex m;
    return m;
}
std::vector<ExpectLoggedError*>& live() {
    static std::vector<ExpectLoggedError*> expectations;
    return expectations;
}

void FailForUnexpected(const std::string& message) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Points at the running test, the nearest place a reader can act on; outside a test the program fails.
    const char* file = test ? test->file() : "(outside any test)";
    int line = test ? test->line() : 0;
    ADD_FAILURE_AT(file, line) << "error logged: " << message
                               << "\n(a test that expects it declares ExpectLoggedError with a part of the message)";
}

}  // namespace

ExpectLoggedError::ExpectLoggedError(std::string part, const char* file, int line)
    : _part(std::move(part)), _file(file), _line(line) {
    std::lock_guard guard(lock());
    live().push_back(this);
}

ExpectLoggedError::~ExpectLoggedError() {
    int matched;
    {
        std::lock_guard guard(lock());
        auto& all = live();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
        matched = _count;
    }
    if (matched == 0)
        ADD_FAILURE_AT(_file, _line)
            << "expected an error containing \"" << _part << "\"; none was logged";
}

int ExpectLoggedError::count() const {
    std::lock_guard guard(lock());
    return _count;
}

void WatchLoggedErrors() {
    Log::SetErrorWatch([](const std::string& message) {
        bool expected = false;
        {
            std::lock_guard guard(lock());
            // The innermost expectation that matches counts it.
            auto& all = live();
            for (auto it = all.rbegin(); it != all.rend(); ++it) {
                if (message.find((*it)->_part) == std::string::npos) continue;
                ++(*it)->_count;
                expected = true;
                break;
            }
        }
        if (!expected) FailForUnexpected(message);
    });
}

int LiveExpectedErrors() {
    std::lock_guard guard(lock());
    return static_cast<int>(live().size());
}

}  // namespace Skyvane::Engine::Testing
