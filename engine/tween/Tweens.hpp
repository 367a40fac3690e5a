// Tweens: the running value animations (fades, colour changes, punch-scale), advanced once per frame.
// Start one with Tweens::To or Tweens::Punch and keep the handle to kill it; pass an owner to KillOwner on destroy.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/tween/Curve.hpp"

namespace Skyvane::Engine {

// Time counts from the frame a tween is made in: the next Update applies its start (after a delay of 0)
// without advancing it; a tween made inside a tween callback starts advancing in the next frame.
// Callbacks may start, kill or clear tweens, including their own. A callback that throws is logged as an
// error and ends only its own tween.
class Tweens {
public:
    using Handle = uint64_t;  // 0 is never a valid handle

    // Tweens a float from `from` to `to` over `duration` seconds once `delay` seconds have passed, eased by
    // `curve` (copied; nullptr = linear), which maps the elapsed fraction to the progress from `from` to `to`.
    // `setter` gets the current value at each update from the end of the delay on, `to` exactly at the end
    // (with a curve: where the curve ends); `onComplete` runs once after the last setter call.
    static Handle To(float from, float to, float duration, std::function<void(float)> setter,
                     std::function<void()> onComplete = {}, float delay = 0, const Curve* curve = nullptr,
                     const void* owner = nullptr);

    // An offset that shakes about 0 and settles back on it: `setter` gets strength * (1 - f) * sin(pi * vibrato * f)
    // at elapsed fraction f, so the first swing goes towards `strength`, there are `vibrato` half swings, and
    // swings to the negative side are scaled by `elasticity` (0..1). Ends with exactly 0.
    static Handle Punch(std::function<void(float amount)> setter, float strength, float duration, int vibrato = 10,
                        float elasticity = 1, const void* owner = nullptr);

    // Stops a tween. With complete, it first jumps to its end value and runs its onComplete.
    // An unknown or finished handle is ignored.
    static void Kill(Handle h, bool complete = false);
    // Stops every tween started with this owner (when an object is destroyed, its tweens go with it).
    static void KillOwner(const void* owner);
    // Whether h is started and not yet finished or killed (true during its delay).
    static bool IsRunning(Handle h);
    // Advances every tween by dt seconds; the frame loop calls it once per frame after the routines.
    static void Update(float dt);
    // Stops every tween without completing it.
    static void Clear();
    // How many tweens are running.
    static size_t Count();
};

}  // namespace Skyvane::Engine
