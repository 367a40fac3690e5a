// Input scripts: the headless runner's touches, read from text and fed through the platform's finger tracker.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/platform/headless/InputScript.hpp"
#include "engine/scene/Input.hpp"

namespace Skyvane::Engine {
namespace {

// Reads a script from a string instead of a file; the name given here is the one error messages
// are expected to start with.
InputScript Parse(const std::string& text) {
    std::istringstream in(text);
    return InputScript::Parse(in, "test.txt");
}

TEST(InputScriptTest, MalformedLinesAreRefusedNamingTheLine) {
    // Frame 0, an unknown phase, too few or too many fields, a negative finger and a fractional
    // frame must each be refused.
    for (const char* bad : {"0 began 1 2", "1 tapped 1 2", "1 began 1", "x began 1 2", "1 began 1 2 -1", "1 began 1 2 0 9",
                            "1.5 began 1 2"}) {
        try {
            // The comment line in front puts the bad line second, so finding "test.txt:2:" also
            // proves that comment lines are counted.
            Parse(std::string("# a comment\n") + bad + "\n");
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("test.txt:2:"), std::string::npos) << e.what();
        }
    }
    // Frame 3 is written before frame 1, with a blank line and a trailing comment between them, so
    // sorting and skipping are both exercised.
    const InputScript script = Parse("3 ended 5 6 # up\n\n1 began 5 6 2\n");
    ASSERT_EQ(script.touches().size(), 2u);
    EXPECT_EQ(script.touches()[0].frame, 1);  // sorted by frame
    EXPECT_EQ(script.touches()[0].fingerId, 2);
    EXPECT_EQ(script.lastFrame(), 3);
}

TEST(InputScriptTest, AScriptedTapReachesInputAsOneFingerAndOnePrimaryPress) {
    Input::Reset();
    HeadlessPlatform platform;
    platform.SetScript(Parse("1 began 100 200\n1 began 500 600 1\n2 moved 100 260\n2 stationary 500 600 1\n3 ended 100 260\n"));
    auto frame = [&](long long n) {
        // The input frame is opened before the script's touches are fed, so the checks after each
        // call see the phases of that frame.
        Input::BeginFrame();
        platform.script().Feed(n, platform.fingers());
    };
    frame(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    frame(2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    frame(3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Finger 1 has no ended line, so it is still down after the first finger lifts.
    EXPECT_EQ(platform.fingers().activeFingers(), 1);
    Input::Reset();
}

}  // namespace
}  // namespace Skyvane::Engine
