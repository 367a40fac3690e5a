/*
 * Feeds hand-built SDL events through SdlInput and checks what game code then reads from the
 * static Input class: touches, the primary mouse button and named keys. A FingerTracker sits
 * between the two, and positions come out in pixels with y growing upwards. Touches and button
 * edges are judged per frame, so the tests step frame by frame and read Input after each step. The
 * last two tests need no fixture: they check which links the platform agrees to open and how key
 * codes become names.
 */
#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlInput.hpp"
#include "engine/platform/sdl/SdlPlatform.hpp"
#include "engine/scene/Input.hpp"

namespace Skyvane::Engine::Testing {
namespace {

// SDL gives finger positions as fractions of the window, measured from the top-left, so x and y
// here are normally between 0 and 1.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// Unlike a finger event, x and y are in window points, half the pixel count on the fixture's
// screen.
SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        input.SetSizes(1080, 1920, 540, 960);   // a high-density screen: two pixels per point
    }
    // Runs one whole frame. BeginFrame must come first so that the last frame's button edges and
    // ended touches are gone before new events arrive, and EndEvents last so that held keys can
    // move their finger.
    void Frame(std::initializer_list<SDL_Event> events) {
        Input::BeginFrame();
        for (const SDL_Event& e : events) input.Handle(e);
        input.EndEvents();
    }
    FingerTracker fingers;
    // Built from the tracker, so `fingers` has to stay declared above it: members are initialized
    // in declaration order.
    SdlInput input{fingers};
};

TEST_F(SdlInputTest, AClickIsOneTouchAndOnePrimaryButtonPress) {
    // SDL reports a click both as a mouse button and, with mouse-as-touch on, as a finger of the mouse device.
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, 270, 240), Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.25f)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Both events name the same spot: 270 points * 2 = 540 pixels across, and 0.25 * 1920 = 480
    // pixels from the top, which is 1920 - 480 = 1440 from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(540, 1440));   // pixels, from the bottom-left
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Frame({Finger(SDL_FINGERMOTION, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Going from 0.25 to 0.5 moves down the screen, so y drops from 1440 to 960.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, -480));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    Frame({MouseButton(SDL_MOUSEBUTTONUP, 270, 480), Finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // An ended touch stays readable for the frame it ended in; an empty frame is needed to see it
    // go.
    Frame({});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, FingersGetTheLowestFreeIdsAndOnlyTheFirstIsTheMouse) {
    // SDL's own finger ids can be any number; 100 and 200 on device 7 become fingers 0 and 1.
    Frame({Finger(SDL_FINGERDOWN, 7, 100, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 7, 200, 0.9f, 0.9f)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Frame({Finger(SDL_FINGERUP, 7, 100, 0.1f, 0.1f)});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame({Finger(SDL_FINGERDOWN, 7, 300, 0.5f, 0.5f)});   // takes the freed id 0 and presses the button again
    bool found = false;
    // Searched by id because the test does not rely on where the new touch sits in the list.
    for (const Touch& t : Input::touches()) found = found || (t.fingerId == 0 && t.phase == TouchPhase::Began);
    EXPECT_TRUE(found);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // An unknown finger's motion or release is ignored.
    Frame({Finger(SDL_FINGERMOTION, 7, 999, 0.2f, 0.2f), Finger(SDL_FINGERUP, 7, 999, 0.2f, 0.2f)});
    // Fingers 200 and 300 are still down, and 999 has added none.
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(SdlInputTest, SpaceHeldIsTheKeyboardFingerAtTheCentre) {
    // The key finger's moves are the tracker's (tested with it); here: SDL's keys reach it, repeats do not.
    Frame({Key(SDL_KEYDOWN, SDLK_SPACE)});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(540, 960));
    EXPECT_TRUE(Input::GetKeyDown("space"));
    Frame({Key(SDL_KEYDOWN, SDLK_SPACE, true)});
    // The press frame leaves the finger at the centre; one frame later it is a quarter of the
    // height up, at 960 + 480 = 1440.
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(540, 960 + 0.25f * 1920));
    Frame({Key(SDL_KEYUP, SDLK_SPACE)});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, LosingFocusCancelsFingersAndReleasesKeys) {
    // Three events but two touches: the up key acts as a finger, while "a" is only a key.
    Frame({Finger(SDL_FINGERDOWN, 1, 1, 0.5f, 0.5f), Key(SDL_KEYDOWN, SDLK_UP), Key(SDL_KEYDOWN, SDLK_a)});
    ASSERT_EQ(Input::touchCount(), 2);
    Input::BeginFrame();
    input.ReleaseAll();
    for (const Touch& t : Input::touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetKey("a"));
    EXPECT_FALSE(Input::GetKey("up"));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(input.activeFingers(), 0);
}

TEST(SdlPlatformLinks, OnlyHttpAndHttpsLinksAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The scheme is matched whatever its case, but it is not enough alone: an empty host, a space
    // or a newline also rules a link out.
    for (const Case& c : {Case{"https://example.org/privacy", true}, Case{"HTTP://example.org", true},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false}, Case{"https://", false},
                          Case{"https://example.org/a b", false}, Case{"https://example.org/\n--flag", false}, Case{"", false}})
        EXPECT_EQ(SdlPlatform::IsOpenableUrl(c.url), c.openable) << c.url;
    EXPECT_FALSE(SdlPlatform::OpenLink("ftp://example.org"));
}

TEST(SdlInputKeys, KeysAreNamedInLowerCase) {
    EXPECT_EQ(SdlInput::KeyName(SDLK_SPACE), "space");
    EXPECT_EQ(SdlInput::KeyName(SDLK_UP), "up");
    EXPECT_EQ(SdlInput::KeyName(SDLK_F1), "f1");
    EXPECT_EQ(SdlInput::KeyName(SDLK_w), "w");
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
