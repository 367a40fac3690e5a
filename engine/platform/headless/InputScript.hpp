// InputScript: scripted touches for headless runs, one per line: `FRAME PHASE X Y`.
// PHASE is began|moved|stationary|ended|canceled; X, Y are pixels of the screen, origin bottom-left. '#' starts a comment.
#pragma once
#include <glm/vec2.hpp>
#include <istream>
#include <string>
#include <vector>

#include "engine/scene/Input.hpp"

namespace Skyvane::Engine {

struct ScriptedTouch {
    long long frame = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    int fingerId = 0;
};

class InputScript {
public:
    // Throws std::runtime_error naming the line for a malformed line.
    static InputScript Parse(std::istream& in, const std::string& sourceName);
    static InputScript Load(const std::string& path);

    // Feeds every touch scheduled for this frame into Input.
    void Feed(long long frame) const;
    const std::vector<ScriptedTouch>& touches() const { return touches_; }
    void Add(const ScriptedTouch& touch);
    long long lastFrame() const { return touches_.empty() ? 0 : touches_.back().frame; }

private:
    std::vector<ScriptedTouch> touches_;  // sorted by frame
};

}  // namespace Skyvane::Engine
