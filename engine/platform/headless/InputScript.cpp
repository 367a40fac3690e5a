#include "engine/platform/headless/InputScript.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Skyvane::Engine {
namespace {
bool ParsePhase(const std::string& word, TouchPhase& phase) {
    static const std::pair<const char*, TouchPhase> names[] = {
        {"began", TouchPhase::Began},   {"moved", TouchPhase::Moved},       {"stationary", TouchPhase::Stationary},
        {"ended", TouchPhase::Ended},   {"canceled", TouchPhase::Canceled},
    };
    for (auto& [name, value] : names)
        if (word == name) { phase = value; return true; }
    return false;
}
}  // namespace

InputScript InputScript::Parse(std::istream& in, const std::string& sourceName) {
    InputScript script;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        ScriptedTouch touch;
        std::string phase, rest;
        std::istringstream frameWord(first);
        bool ok = static_cast<bool>(frameWord >> touch.frame) && frameWord.eof() && touch.frame >= 1 &&
                  static_cast<bool>(words >> phase >> touch.position.x >> touch.position.y) && !(words >> rest) &&
                  ParsePhase(phase, touch.phase);
        if (!ok)
            throw std::runtime_error(sourceName + ":" + std::to_string(lineNumber) +
                                     ": expected `FRAME PHASE X Y` (FRAME >= 1, PHASE one of began moved stationary ended canceled)");
        script.Add(touch);
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read input script " + path);
    return Parse(in, path);
}

void InputScript::Add(const ScriptedTouch& touch) {
    auto at = std::upper_bound(touches_.begin(), touches_.end(), touch.frame,
                               [](long long f, const ScriptedTouch& t) { return f < t.frame; });
    touches_.insert(at, touch);
}

void InputScript::Feed(long long frame) const {
    auto first = std::lower_bound(touches_.begin(), touches_.end(), frame,
                                  [](const ScriptedTouch& t, long long f) { return t.frame < f; });
    for (auto it = first; it != touches_.end() && it->frame == frame; ++it) {
        Input::FeedTouch(it->fingerId, it->phase, it->position);
        // The primary pointer also reads as the mouse button, as on a phone.
        if (it->fingerId == 0) {
            bool down = it->phase != TouchPhase::Ended && it->phase != TouchPhase::Canceled;
            Input::FeedMouseButton(down, it->position);
        }
    }
}

}  // namespace Skyvane::Engine
