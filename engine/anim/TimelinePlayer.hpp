// TimelinePlayer: plays a short key-framed clip on child objects (scale, activity, turn, ...) and signals its end.
// Fill Tracks / Signals (or AddCallback), Play() from the start, and hear the end through onStopped.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/tween/Curve.hpp"

namespace Skyvane::Engine {

class TimelinePlayer : public Component {
public:
    // One animated value on one object over the clip's time.
    struct Track {
        Ref<GameObject> Target;
        // "Scale" (uniform local scale), "ScaleX"/"ScaleY"/"ScaleZ", "PositionX"/"PositionY"/"PositionZ" (local),
        // "RotationZ" (local, degrees), "Active" (on while the value is 0.5 or more), or one added with
        // RegisterProperty (the UI adds "Alpha").
        std::string Property;
        Curve Value;
    };
    // A named moment of the clip, reported to onSignal when the play head passes it.
    struct Signal {
        float Time = 0.0f;
        std::string Name;
    };

    // Seconds from start to end.
    float Duration = 1.0f;
    // Start playing when the object first becomes active.
    bool PlayOnAwake = false;
    std::vector<Track> Tracks;
    std::vector<Signal> Signals;

    template <class F>
    void Reflect(F& f) {
        f("Duration", Duration);
        f("PlayOnAwake", PlayOnAwake);
        f("Tracks", Tracks);
        f("Signals", Signals);
    }

    // Called once each time the clip stops: at its end, or by Stop() while playing.
    std::vector<std::function<void(TimelinePlayer&)>> onStopped;
    // Called for each signal the play head passes.
    std::vector<std::function<void(TimelinePlayer&, const std::string& signal)>> onSignal;

    // Runs fn when the play head reaches `time` (seconds from the start), on every play-through.
    void AddCallback(float time, std::function<void()> fn);

    // Restarts the clip from its first frame; the tracks take their start values at once. A Play() while
    // playing restarts without reporting a stop.
    void Play();
    // Stops where it is and reports the stop (only if it was playing).
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Seconds since the start of the play-through.
    float time() const { return _time; }

    // Moves the play head by dt seconds: tracks, then signals and callbacks passed, then the end.
    void Advance(float dt);
    void Awake() override;
    void Update() override;

    using PropertySetter = std::function<void(GameObject& target, float value)>;
    // Makes a track property known to every timeline (replacing one of the same name).
    static void RegisterProperty(const std::string& name, PropertySetter setter);

private:
    struct Callback {
        float time;
        std::function<void()> fn;
    };
    void ApplyTracks(float t);
    // Signals and callbacks in (from, to], in time order; false if one of them restarted or stopped the clip.
    bool FireBetween(float from, float to);
    void NotifyStopped();
    static std::map<std::string, PropertySetter>& properties();

    std::vector<Callback> _callbacks;
    std::vector<std::string> _warnedProperties;
    bool _playing = false;
    float _time = 0.0f;
    // Everything up to this time has been fired in this play-through; below 0 before the first step.
    float _firedUpTo = -1.0f;
    // Grows on every Play and Stop, so a callback that restarts the clip ends the step that called it.
    unsigned _playCount = 0;
};

template <>
struct FieldCodec<TimelinePlayer::Track> {
    static void Read(const nlohmann::json& j, TimelinePlayer::Track& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_object()) throw AssetError(ctx.file(), path, "expected an object");
        FieldReader f(j, ctx, path);
        f("Target", out.Target);
        f("Property", out.Property);
        f("Value", out.Value);
    }
};
template <>
struct FieldCodec<TimelinePlayer::Signal> {
    static void Read(const nlohmann::json& j, TimelinePlayer::Signal& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_object()) throw AssetError(ctx.file(), path, "expected an object");
        FieldReader f(j, ctx, path);
        f("Time", out.Time);
        f("Name", out.Name);
    }
};

}  // namespace Skyvane::Engine
