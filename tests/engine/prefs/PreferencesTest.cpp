/*
 * These tests cover the process-wide access point to the preferences: which store it hands out,
 * and which folder it picks for data. The store is shared by the whole process, so the first test
 * ends by resetting it.
 */
#include "engine/prefs/Preferences.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/prefs/MemoryPreferenceStore.hpp"

namespace Skyvane::Engine {
namespace {

TEST(PreferencesTest, DefaultsToMemoryStoreAndCanBeReplaced) {
    Preferences::Store().SetInt("Level", 6);
    EXPECT_EQ(Preferences::Store().GetInt("Level"), 6);

    auto replacement = std::make_unique<MemoryPreferenceStore>();
    replacement->SetString("Bird", "owl");
    // Taken before the move, which leaves the unique pointer empty; it is compared by address
    // only.
    PreferenceStore* raw = replacement.get();
    Preferences::SetStore(std::move(replacement));
    EXPECT_EQ(&Preferences::Store(), raw);
    EXPECT_EQ(Preferences::Store().GetString("Bird"), "owl");
    EXPECT_FALSE(Preferences::Store().HasKey("Level"));

    Preferences::SetStore(nullptr);  // back to a fresh in-memory store, never a null one
    EXPECT_FALSE(Preferences::Store().HasKey("Bird"));
}

// Puts an environment variable back on leaving the scope. One that was not set is remembered as no
// value, so it is unset again and not left as an empty string. Only the name's pointer is kept, so
// pass a literal.
class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : _name(name) {
        if (const char* v = std::getenv(name)) _old = v;
    }
    ~ScopedEnv() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }
    // Null removes the variable, while "" sets it to empty; the cases below need both.
    void Set(const char* value) { value ? ::setenv(_name, value, 1) : ::unsetenv(_name); }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(PreferencesTest, DefaultDataDirFollowsXdgThenHome) {
    ScopedEnv xdg("XDG_DATA_HOME"), home("HOME");
    home.Set("/home/pilot");
    struct Case {
        const char* xdg;
        const char* expected;
    } cases[] = {
        {"/data/xdg", "/data/xdg/skyvane"},
        {nullptr, "/home/pilot/.local/share/skyvane"},
        {"", "/home/pilot/.local/share/skyvane"},
        {"relative/dir", "/home/pilot/.local/share/skyvane"},  // relative values are invalid and ignored
    };
    for (const Case& c : cases) {
        xdg.Set(c.xdg);
        EXPECT_EQ(Preferences::DefaultDataDir(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace Skyvane::Engine
