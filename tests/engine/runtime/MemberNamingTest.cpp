// One naming scheme for members everywhere: `_name`, as the game's own components have always used. A name that
// ends in an underscore (`name_`) is the other scheme creeping back; text inside string and character literals is
// the game's data, not a name, and comments may quote either scheme: neither is read.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Skyvane::Engine {
namespace {

namespace fs = std::filesystem;

// The identifiers of one source text that end in an underscore, outside literals, comments and preprocessor lines.
std::vector<std::string> TrailingUnderscoreNames(const std::string& text) {
    std::vector<std::string> found;
    auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    bool lineStart = true;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (lineStart && c == '#') {  // #include "a_b_.h", #define: not member names
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {  // a line comment
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {  // a block comment
            const size_t end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
            continue;
        }
        if (c == 'R' && i + 1 < text.size() && text[i + 1] == '"') {  // raw string: R"delim( ... )delim"
            const size_t open = text.find('(', i);
            if (open == std::string::npos) break;
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t end = text.find(close, open);
            i = end == std::string::npos ? text.size() : end + close.size();
            continue;
        }
        if (c == '"' || c == '\'') {
            for (++i; i < text.size() && text[i] != c && text[i] != '\n'; ++i)
                if (text[i] == '\\') ++i;
            ++i;
            continue;
        }
        if (isName(c)) {
            const size_t start = i;
            while (i < text.size() && isName(text[i])) ++i;
            const std::string name = text.substr(start, i - start);
            if (name.size() > 1 && name.back() == '_' && std::islower(static_cast<unsigned char>(name.front())) &&
                name.find('_') == name.size() - 1)
                found.push_back(name);
            continue;
        }
        ++i;
    }
    return found;
}

TEST(MemberNamingTest, FindsTrailingUnderscoresOutsideLiterals) {
    EXPECT_EQ(TrailingUnderscoreNames("int count_ = _size; auto s = \"bird_\" + 'a_'; int snake_case;\n"
                                      "#include \"x_.h\"\nauto r = R\"(name_)\"; value_++; // rest_\n/* old_ */"),
              (std::vector<std::string>{"count_", "value_"}));
}

TEST(MemberNamingTest, EveryMemberIsNamedWithALeadingUnderscore) {
    const fs::path root = fs::path(SKYVANE_SOURCE_DIR);
    std::string report;
    for (const char* folder : {"engine", "game", "app", "tools", "tests", "bench", "fuzz"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp" && extension != ".h")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            for (const std::string& name : TrailingUnderscoreNames(text.str()))
                report += "\n  " + fs::relative(entry.path(), root).string() + ": " + name;
        }
    }
    EXPECT_TRUE(report.empty()) << "names in the other scheme (members are _name):" << report;
}

}  // namespace
}  // namespace Skyvane::Engine
