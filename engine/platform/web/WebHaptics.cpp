#include "engine/platform/web/WebHaptics.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

// Browser calls, at file scope: EM_JS functions have C linkage.
EM_JS(int, skyvane_vibrate, (int milliseconds), {
    try {
        // Inside the Android app: the host's bridge plays the view's key-press feedback (no vibrator involved).
        if (typeof SkyvaneAndroid !== 'undefined' && typeof SkyvaneAndroid.hapticFeedback === 'function') {
            return SkyvaneAndroid.hapticFeedback() ? 1 : 0;
        }
        if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return 0;
        // Before the first tap browsers refuse vibration and complain in the console: do not ask then.
        if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return 0;
        return navigator.vibrate(milliseconds) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

namespace Skyvane::Engine {

bool WebHaptics::PlayTick() { return skyvane_vibrate(TickMilliseconds) != 0; }

}  // namespace Skyvane::Engine
