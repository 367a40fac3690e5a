// Platform: what a back end (desktop window, browser, headless) gives the frame loop.
// The loop asks it for events before each frame and hands it the finished frame to show. Every back end reports
// its contacts and keys through its fingers(), the one FingerTracker; injected input (scripts, autopilot) does too.
#pragma once
#include <string>

#include "engine/scene/FingerTracker.hpp"

namespace Skyvane::Engine {

class Renderer;

class Platform {
public:
    virtual ~Platform() = default;
    // Fills Input for this frame. False when the player closed the game.
    virtual bool PollEvents() = 0;
    // Shows the rendered frame.
    virtual void Present() {}
    // The renderer that draws frames (a null renderer for headless runs).
    virtual Renderer* renderer() { return nullptr; }
    // Opens a web link in the player's browser. Only http and https links reach here.
    virtual void OpenURL(const std::string& url) {}
    // False while the game should not advance (window hidden or unfocused).
    virtual bool running() const { return true; }

    // Where this back end's contacts and keys enter Input.
    FingerTracker& fingers() { return _fingers; }

private:
    FingerTracker _fingers;
};

}  // namespace Skyvane::Engine
