// DynamicResolution: chooses the 3D scene's render scale from measured frame times, so a GPU that cannot keep
// up draws fewer pixels instead of running slow. Feed Update(seconds) once a frame; read scale().
// Slow frames lower the scale at once, in proportion (pixels go with the square of the scale); frames that
// keep up raise it only after a steady while, one small step at a time, and a step that turned out too much
// waits twice as long before it is tried again, so the scale settles instead of flickering.
#pragma once

namespace Skyvane::Engine {

class DynamicResolution {
public:
    struct Settings {
        float targetSeconds = 1.0f / 60.0f;  // the frame time to hold
        float minScale = 0.5f;
        float maxScale = 1.0f;
        float step = 0.05f;                  // scales are whole steps, so the scene's buffer is not resized for noise
        float tolerance = 0.08f;             // frames up to this fraction over the target count as on time
        float settleSeconds = 0.25f;         // time measured between two decisions
        float probeSeconds = 2.0f;           // on time for this long before trying a step up
    };
    DynamicResolution() = default;
    explicit DynamicResolution(Settings settings, float startScale = 1.0f);

    // One frame took this long (frame start to frame start). Pauses (over a quarter second) are ignored.
    // Returns the scale to draw the next frame at.
    float Update(float frameSeconds);
    float scale() const { return _scale; }
    const Settings& settings() const { return _settings; }
    // The mean frame time of the last decision window.
    float measuredSeconds() const { return _measured; }

private:
    float Quantise(float scale) const;
    Settings _settings;
    float _scale = 1.0f;
    float _windowSeconds = 0.0f;
    int _windowFrames = 0;
    float _measured = 0.0f;
    float _onTimeSeconds = 0.0f;    // how long frames have kept up since the last change
    float _probeWait = 0.0f;        // how long they must keep up before the next step up
    float _sinceStepUp = 1e9f;      // seconds since the scale last went up
    float _failedScale = 2.0f;      // the lowest scale found too slow lately (above the range: none)
};

}  // namespace Skyvane::Engine
