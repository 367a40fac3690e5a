/*
 * Turns script text into touches sorted by frame and replays them into a FingerTracker. Load opens
 * the file and hands it to Parse, which puts each good line in through Add. Feed finds a frame by
 * binary search, so it depends on the order Add keeps. It remembers no position: feeding the same
 * frame twice delivers its touches twice.
 */
#include "engine/platform/headless/InputScript.hpp"

#include <algorithm>
#include <filesystem>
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
        // The comment is cut before the words are read, so a line holding only a comment counts as
        // blank, yet still advances lineNumber for error messages.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        ScriptedTouch touch;
        std::string phase, rest;
        std::istringstream frameWord(first);
        // eof() holds only if the number used up the whole word: "12x" reads 12 but leaves the x,
        // so the line is rejected.
        bool ok = static_cast<bool>(frameWord >> touch.frame) && frameWord.eof() && touch.frame >= 1 &&
                  static_cast<bool>(words >> phase >> touch.position.x >> touch.position.y) && ParsePhase(phase, touch.phase);
        // The finger is optional; without it fingerId keeps its default. A further word fails the
        // line, as the 7 in "5 began 10 20 1 7" does.
        if (ok && (words >> rest)) {
            std::istringstream fingerWord(rest);
            ok = static_cast<bool>(fingerWord >> touch.fingerId) && fingerWord.eof() && touch.fingerId >= 0 && !(words >> rest);
        }
        if (!ok)
            throw std::runtime_error(sourceName + ":" + std::to_string(lineNumber) +
                                     ": expected `FRAME PHASE X Y [FINGER]` (FRAME >= 1, PHASE one of began moved stationary"
                                     " ended canceled, FINGER >= 0)");
        script.Add(touch);
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    // A folder opens like an empty file on Linux: it would pass as a script without touches.
    std::error_code ec;
    // With ec this overload does not throw; a missing path gives false and is reported by the open
    // below.
    if (std::filesystem::is_directory(path, ec)) throw std::runtime_error("input script " + path + " is a folder, not a file");
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read input script " + path);
    return Parse(in, path);
}

void InputScript::Add(const ScriptedTouch& touch) {
    // upper_bound lands after touches of the same frame, so they keep the order they were added:
    // with frames 3, 5, 8, another 5 goes in before the 8.
    auto at = std::upper_bound(_touches.begin(), _touches.end(), touch.frame,
                               [](long long f, const ScriptedTouch& t) { return f < t.frame; });
    _touches.insert(at, touch);
}

void InputScript::Feed(long long frame, FingerTracker& fingers) const {
    // Finds the first touch of this frame, if there is one; the loop ends at the first touch of a
    // later frame.
    auto first = std::lower_bound(_touches.begin(), _touches.end(), frame,
                                  [](const ScriptedTouch& t, long long f) { return t.frame < f; });
    for (auto it = first; it != _touches.end() && it->frame == frame; ++it) {
        const FingerTracker::Source source{0, it->fingerId};
        switch (it->phase) {
            case TouchPhase::Began: fingers.Down(source, it->position); break;
            case TouchPhase::Moved: fingers.Move(source, it->position); break;
            case TouchPhase::Ended: fingers.Up(source, it->position, false); break;
            case TouchPhase::Canceled: fingers.Up(source, it->position, true); break;
            case TouchPhase::Stationary: break;
        }
    }
}

}  // namespace Skyvane::Engine
