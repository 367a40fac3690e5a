// A development build defines SKYVANE_DEV_BUILD only for the files a CMakeLists.txt names in
// skyvane_dev_build_sources(...), so the rest of it compiles to the same objects as a release build. A source that
// tests the definition without being named there would silently compile as a release file in a development build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace Skyvane::Engine {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The file names (no folder) listed in every skyvane_dev_build_sources(...) call under root's build files.
std::set<std::string> NamedDevBuildSources(const fs::path& root) {
    std::set<std::string> named;
    for (const char* folder : {"engine", "game", "app", "tools"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().filename() != "CMakeLists.txt") continue;
            const std::string text = ReadText(entry.path());
            for (size_t at = text.find("skyvane_dev_build_sources("); at != std::string::npos;
                 at = text.find("skyvane_dev_build_sources(", at + 1)) {
                const size_t end = text.find(')', at);
                std::stringstream arguments(text.substr(at, end - at));
                for (std::string word; arguments >> word;) named.insert(fs::path(word).filename().string());
            }
        }
    }
    return named;
}

TEST(DevBuildSourcesTest, EverySourceThatReadsTheDevelopmentFlagIsNamedInItsBuildFile) {
    const fs::path root = fs::path(SKYVANE_SOURCE_DIR);
    const std::set<std::string> named = NamedDevBuildSources(root);
    EXPECT_TRUE(named.count("DevHook.cpp")) << "the browser tests' hook is a development-build file";
    std::string report;
    for (const char* folder : {"engine", "game", "app", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp" && extension != ".h")) continue;
            if (ReadText(entry.path()).find("SKYVANE_DEV_BUILD") == std::string::npos) continue;
            // A header would bring the flag to every file that includes it, named or not.
            if (extension != ".cpp" || !named.count(entry.path().filename().string()))
                report += "\n  " + fs::relative(entry.path(), root).string();
        }
    }
    EXPECT_TRUE(report.empty()) << "files that read SKYVANE_DEV_BUILD but do not get it in a development build "
                                   "(name them in skyvane_dev_build_sources; headers cannot):"
                                << report;
}

}  // namespace
}  // namespace Skyvane::Engine
