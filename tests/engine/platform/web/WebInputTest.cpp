// The browser's input translation has no browser calls, so it is tested here natively: CSS pixels to drawing
// pixels, touch identifiers and the mouse to fingers, keys to the desktop build's names.
#include <gtest/gtest.h>

#include "engine/platform/web/WebInput.hpp"
#include "engine/scene/Input.hpp"

namespace Skyvane::Engine {
namespace {

class WebInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        input.SetSizes(412, 915, 824, 1830);  // a phone at two drawing pixels per CSS pixel
    }
    FingerTracker fingers;
    WebInput input{fingers};
};

TEST_F(WebInputTest, ATouchIsOneFingerInDrawingPixelsFromTheBottomLeft) {
    Input::BeginFrame();
    input.PointerDown(17, 103, 228.75);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(206, 1372.5f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the first finger is the primary button, not a second pointer";
    // The mouse events a browser may emulate after a touch are no second finger.
    input.PointerDown(WebInput::MouseSource, 103, 228.75);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(input.mouseDown());
    Input::BeginFrame();
    input.PointerUp(17, 103, 228.75, false);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.activeFingers(), 0);
}

TEST_F(WebInputTest, TheMouseOfADesktopBrowserIsAFinger) {
    Input::BeginFrame();
    input.MouseHover(10, 10);
    EXPECT_TRUE(Input::mousePresent());
    input.PointerDown(WebInput::MouseSource, 206, 457.5);
    EXPECT_TRUE(input.mouseDown());
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(412, 915));
    Input::BeginFrame();
    input.PointerMove(WebInput::MouseSource, 206, 400);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    input.PointerUp(WebInput::MouseSource, 206, 400, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(WebInputTest, KeysGetTheDesktopNamesAndTheSteeringKeysAreKeptFromThePage) {
    EXPECT_EQ(WebInput::KeyName(" ", "Space"), "space");
    EXPECT_EQ(WebInput::KeyName("ArrowUp", "ArrowUp"), "up");
    EXPECT_EQ(WebInput::KeyName("Shift", "ShiftLeft"), "left shift");
    EXPECT_EQ(WebInput::KeyName("F1", "F1"), "f1");
    EXPECT_EQ(WebInput::KeyName("W", "KeyW"), "w");
    EXPECT_EQ(WebInput::KeyName("MediaPlayPause", "MediaPlayPause"), "");
    Input::BeginFrame();
    EXPECT_TRUE(input.Key(" ", "Space", true, false));
    EXPECT_EQ(input.activeFingers(), 1) << "Space held is the keyboard finger";
    EXPECT_TRUE(input.Key(" ", "Space", true, true)) << "a repeat is still the game's key";
    EXPECT_FALSE(input.Key("F5", "F5", true, false)) << "reload stays the browser's";
    EXPECT_TRUE(Input::GetKeyDown("f5"));
    input.ReleaseAll();
    EXPECT_EQ(input.activeFingers(), 0);
}

}  // namespace
}  // namespace Skyvane::Engine
