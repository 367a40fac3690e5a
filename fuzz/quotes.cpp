// Fuzzes the loading screen's quotes parser: every quote is a non-empty line without its line end.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/ui/LoadingScreen.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& quote : Skyvane::LoadingScreen::ParseQuotes(text))
        if (quote.empty() || quote.find('\n') != std::string::npos || quote.back() == '\r') std::abort();
    return 0;
}
