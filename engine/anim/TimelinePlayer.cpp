/*
 * Drives a key-framed clip: a step moves the play head, writes the tracks' curve values to their
 * targets through a shared table of named setters, fires the moments just passed, then reports the
 * end. Play only rewinds and applies the first frame; firing happens in Advance, which Update
 * calls with the frame time. Listeners and callbacks may restart or stop the clip from inside a
 * step, so _playCount changes at each start and stop, and a step that finds it changed abandons
 * the rest of its work.
 */
#include "engine/anim/TimelinePlayer.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"

namespace Skyvane::Engine {

namespace {

void SetAxis(glm::vec3& v, int axis, float value) { v[axis] = value; }

std::map<std::string, TimelinePlayer::PropertySetter> BuiltInProperties() {
    std::map<std::string, TimelinePlayer::PropertySetter> p;
    p["Scale"] = [](GameObject& o, float v) { o.transform().SetLocalScale(glm::vec3(v)); };
    for (int axis = 0; axis < 3; ++axis) {
        // Axis 0, 1, 2 gives "X", "Y", "Z", which is also the vector component written, so axis 1
        // registers "ScaleY" and "PositionY".
        const std::string suffix(1, char('X' + axis));
        p["Scale" + suffix] = [axis](GameObject& o, float v) {
            // Reading the whole vector first keeps the other two axes, so separate tracks can
            // drive X and Y of one object.
            glm::vec3 s = o.transform().localScale();
            SetAxis(s, axis, v);
            o.transform().SetLocalScale(s);
        };
        p["Position" + suffix] = [axis](GameObject& o, float v) {
            glm::vec3 pos = o.transform().localPosition();
            SetAxis(pos, axis, v);
            o.transform().SetLocalPosition(pos);
        };
    }
    p["RotationZ"] = [](GameObject& o, float v) {
        glm::vec3 e = o.transform().localEulerAngles();
        e.z = v;
        o.transform().SetLocalEulerAngles(e);
    };
    p["Active"] = [](GameObject& o, float v) {
        const bool on = v >= 0.5f;
        // Tracks are applied on every step, so SetActive is called only when the state really
        // changes.
        if (o.activeSelf() != on) o.SetActive(on);
    };
    return p;
}

}  // namespace

std::map<std::string, TimelinePlayer::PropertySetter>& TimelinePlayer::properties() {
    // Built on first use, so a property can be registered before any timeline exists.
    static std::map<std::string, PropertySetter> registry = BuiltInProperties();
    return registry;
}

void TimelinePlayer::RegisterProperty(const std::string& name, PropertySetter setter) {
    properties()[name] = std::move(setter);
}

void TimelinePlayer::AddCallback(float time, std::function<void()> fn) {
    _callbacks.push_back(Callback{time, std::move(fn)});
}

void TimelinePlayer::Awake() {
    if (PlayOnAwake) Play();
}

void TimelinePlayer::Play() {
    ++_playCount;
    _playing = true;
    _time = 0.0f;
    // Below zero so that the first step's range (-1, t] includes moments at time 0; they fire in
    // that step, not in Play.
    _firedUpTo = -1.0f;
    ApplyTracks(0.0f);
}

void TimelinePlayer::Stop() {
    if (!_playing) return;
    // The state is settled before listeners run: one that calls Stop returns at once, and one that
    // calls Play is not undone afterwards.
    ++_playCount;
    _playing = false;
    NotifyStopped();
}

void TimelinePlayer::ApplyTracks(float t) {
    auto& registry = properties();
    for (const Track& track : Tracks) {
        GameObject* target = track.Target.get();
        if (!target) continue;  // a target destroyed since: nothing to animate
        auto it = registry.find(track.Property);
        if (it == registry.end()) {
            // Remembered per player, so an unknown property is logged once rather than on every
            // frame.
            if (std::find(_warnedProperties.begin(), _warnedProperties.end(), track.Property) == _warnedProperties.end()) {
                _warnedProperties.push_back(track.Property);
                Log::Warn(gameObject().name() + "/TimelinePlayer: no track property \"" + track.Property + "\"; track ignored");
            }
            continue;
        }
        it->second(*target, track.Value.Evaluate(t));
    }
}

bool TimelinePlayer::FireBetween(float from, float to) {
    struct Due {
        float time;
        const Signal* signal;
        size_t callback;
    };
    std::vector<Due> due;
    for (const Signal& s : Signals)
        if (s.Time > from && s.Time <= to) due.push_back({s.Time, &s, 0});
    for (size_t i = 0; i < _callbacks.size(); ++i)
        if (_callbacks[i].time > from && _callbacks[i].time <= to) due.push_back({_callbacks[i].time, nullptr, i});
    // Being stable, the sort keeps signals ahead of callbacks at equal times, and each kind in its
    // list order.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.time < b.time; });

    const unsigned play = _playCount;
    for (const Due& d : due) {
        if (d.signal) {
            const std::string name = d.signal->Name;  // the list may change under a listener
            auto listeners = onSignal;
            for (auto& listener : listeners) {
                SceneManager::SafeCall(*this, "onSignal", [&] { listener(*this, name); });
                if (_playCount != play) return false;
            }
        } else {
            // A copy, because fn may call AddCallback, and a growing _callbacks would move the
            // function while it runs.
            auto fn = _callbacks[d.callback].fn;
            SceneManager::SafeCall(*this, "callback", [&] { fn(); });
        }
        if (_playCount != play) return false;
    }
    return true;
}

void TimelinePlayer::NotifyStopped() {
    auto listeners = onStopped;  // a listener may add or remove listeners
    for (auto& listener : listeners) SceneManager::SafeCall(*this, "onStopped", [&] { listener(*this); });
}

void TimelinePlayer::Advance(float dt) {
    if (!_playing) return;
    if (dt > 0.0f) _time += dt;
    // A tenth of a millisecond of slack, so that frame times summed in floats end on the frame expected.
    const bool ended = _time + 1e-4f >= Duration;
    // With Duration 1 the clip ends from about 0.9999 on, and the clamp makes the last frame
    // evaluate at exactly 1.
    if (ended) _time = std::max(Duration, 0.0f);
    ApplyTracks(_time);
    const float from = _firedUpTo;
    // Set before firing: a callback that calls Play resets this to -1, and a later write here
    // would lose that reset.
    _firedUpTo = _time;
    // Moments at or past the end are reported before the end itself.
    if (!FireBetween(from, ended ? std::numeric_limits<float>::infinity() : _time)) return;
    if (ended) {
        ++_playCount;
        _playing = false;
        NotifyStopped();
    }
}

void TimelinePlayer::Update() { Advance(Time::deltaTime()); }

}  // namespace Skyvane::Engine
