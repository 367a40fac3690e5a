// FingerTracker: the one path from a back end's contacts and keys into Input, used by the desktop window, the
// browser, the headless runner's scripts, the autopilot and the tests alike, so a test taps exactly as a player does.
// A back end names each contact by a Source (device, contact) and reports Down/Move/Up in pixels from the
// bottom-left; the tracker gives the contact the lowest free finger id (as a phone numbers its fingers) and feeds
// Input touches only. Input derives the primary mouse button from finger 0, so one physical finger is one pointer.
#pragma once
#include <compare>
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <set>
#include <string>

namespace Skyvane::Engine {

class FingerTracker {
public:
    // Who made a contact: a touch device and its finger, or the mouse.
    struct Source {
        int64_t device = 0;
        int64_t contact = 0;
        auto operator<=>(const Source&) const = default;
    };
    // The mouse's device. A mouse press is a finger only while no other finger is down.
    static constexpr int64_t MouseDevice = -1;
    static constexpr Source Mouse{MouseDevice, 0};
    // How far the keyboard finger moves from the centre, as a fraction of the screen height.
    static constexpr float KeyFingerTravel = 0.25f;

    // Screen size in pixels (where the keyboard finger lands).
    void SetScreenSize(int width, int height);

    // A contact began. A repeated start (a lost end event) keeps the finger it has.
    void Down(Source source, glm::vec2 position);
    // A contact moved. An unknown source, or no change of position (browsers repeat unmoved fingers), is ignored.
    void Move(Source source, glm::vec2 position);
    // A contact ended; canceled when the system took it away. An unknown source is ignored.
    void Up(Source source, glm::vec2 position, bool canceled = false);
    // Where a mouse with no button down points (desktop only).
    void Hover(glm::vec2 position);
    // A key by Input's lower-case name; a press of a held key (a repeat) is ignored. Space or Up held is a finger
    // at the screen centre pushed up, Down held one pushed down: the desk's way to steer.
    void Key(const std::string& name, bool down);
    // After a frame's events: the keyboard finger lands in the frame its key went down and moves from the next on.
    void EndEvents();
    // Ends every contact as canceled and releases every key (focus lost, page hidden: nothing may stay pressed).
    void ReleaseAll();

    // Fingers down now, the keyboard finger included.
    int activeFingers() const { return static_cast<int>(_fingers.size()) + (_keyFinger >= 0 ? 1 : 0); }
    // The finger id a source holds, or -1.
    int FingerOf(Source source) const;

private:
    int AllocateId() const;
    void FingerUp(int id, glm::vec2 position, bool canceled);
    void UpdateKeyFinger();
    int KeyDirection() const;
    glm::vec2 Centre() const;

    int _width = 1080, _height = 1920;
    std::map<Source, int> _fingers;       // contact -> finger id
    std::map<int, glm::vec2> _positions;  // finger id -> last position
    std::set<std::string> _keysHeld;
    int _keyFinger = -1;
    int _keyDirection = 0;  // where the keyboard finger was last pushed
    bool _keyFingerFresh = false;
};

}  // namespace Skyvane::Engine
