// Logged errors fail tests. Every test program watches Log::Error; an error that no ExpectLoggedError in scope
// matches fails the running test. A test that provokes an error on purpose says which:
//     ExpectLoggedError expected("BadSystem");  // errors containing "BadSystem" are fine here, and must come
#pragma once
#include <string>

namespace Skyvane::Engine::Testing {

class ExpectLoggedError {
public:
    // For as long as this lives, errors whose message contains `part` are expected; the test fails if none came.
    // The file and line are the caller's, for the failure report (the builtins, not std::source_location, which
    // the sanitizer and fuzz compiler cannot yet take from this standard library).
    explicit ExpectLoggedError(std::string part, const char* file = __builtin_FILE(), int line = __builtin_LINE());
    ~ExpectLoggedError();
    ExpectLoggedError(const ExpectLoggedError&) = delete;
    ExpectLoggedError& operator=(const ExpectLoggedError&) = delete;

    const std::string& part() const { return _part; }
    // Errors it has matched so far.
    int count() const;

private:
    friend void WatchLoggedErrors();
    std::string _part;
    const char* _file;
    int _line;
    int _count = 0;
};

// Starts watching Log::Error for the rest of the program; the test programs' main calls it once.
void WatchLoggedErrors();
// Expectations still alive (a test that ends with one alive has leaked it).
int LiveExpectedErrors();

}  // namespace Skyvane::Engine::Testing

namespace Skyvane::Testing {
using Engine::Testing::ExpectLoggedError;
}  // namespace Skyvane::Testing
