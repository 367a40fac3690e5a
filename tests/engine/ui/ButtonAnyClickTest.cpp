/*
 * Checks the hook shared by all buttons against a button's own listener, by logging both into one
 * list. The order of entries shows which ran first, and a missing entry shows that a tap was
 * refused or that the hook was bypassed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

namespace Skyvane::Engine::Testing {
namespace {

class ButtonAnyClickTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Button::onAnyClick = [this] { calls.push_back("any"); };
    }
    void TearDown() override {
        // The hook is static and its lambda captures this fixture, so it must be emptied before
        // the fixture goes away.
        Button::onAnyClick = nullptr;
        UiTest::TearDown();
    }
    std::vector<std::string> calls;
};

TEST_F(ButtonAnyClickTest, RunsBeforeTheListenersOnPlayerPressesOnly) {
    Canvas& canvas = MakeCanvas();
    UiRect& rect = MakeRect(canvas.transform(), {500, 500}, {200, 200}, "Play");
    rect.gameObject().AddComponent<Image>();
    Button& button = rect.gameObject().AddComponent<Button>();
    button.AddListener([this] { calls.push_back("listener"); });

    Tap({500, 500});
    EXPECT_EQ(calls, (std::vector<std::string>{"any", "listener"}));

    calls.clear();
    // The refused tap must log neither entry, so the single "listener" expected below comes from
    // Invoke.
    button.interactable = false;
    Tap({500, 500});
    button.interactable = true;
    button.Invoke();  // the game pressing it itself is no player press
    EXPECT_EQ(calls, (std::vector<std::string>{"listener"}));
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
