// InputScript: scripted touches for headless runs, one per line: `FRAME PHASE X Y [FINGER]`.
// PHASE is began|moved|stationary|ended|canceled; X, Y are pixels of the screen, origin bottom-left; FINGER (default 0)
// tells apart the contacts of a multi-finger script. '#' starts a comment. The touches reach Input through the
// platform's FingerTracker, as a player's do.
#pragma once
#include <glm/vec2.hpp>
#include <istream>
#include <string>
#include <vector>

#include "engine/scene/FingerTracker.hpp"
#include "engine/scene/Input.hpp"

namespace Skyvane::Engine {

struct ScriptedTouch {
    long long frame = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    int fingerId = 0;   // the script's name for the contact; the tracker gives it its finger id
};

class InputScript {
public:
    // Throws std::runtime_error naming the line for a malformed line.
    static InputScript Parse(std::istream& in, const std::string& sourceName);
    static InputScript Load(const std::string& path);

    // Feeds every touch scheduled for this frame through `fingers`. Stationary lines change nothing: a finger
    // that is down and does not move is stationary by itself.
    void Feed(long long frame, FingerTracker& fingers) const;
    const std::vector<ScriptedTouch>& touches() const { return _touches; }
    void Add(const ScriptedTouch& touch);
    long long lastFrame() const { return _touches.empty() ? 0 : _touches.back().frame; }

private:
    std::vector<ScriptedTouch> _touches;  // sorted by frame
};

}  // namespace Skyvane::Engine
