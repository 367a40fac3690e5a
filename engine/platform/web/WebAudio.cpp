#include "engine/platform/web/WebAudio.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"

// Browser calls, at file scope: EM_JS functions have C linkage.
// 1 when the output plays (or was already open), 0 when it cannot open yet (no tap so far) or at all.
// 1: sound may start now; 0: not before the player's first tap; -1: this browser has no Web Audio.
EM_JS(int, skyvane_audio_allowed, (), {
    if (!(window.AudioContext || window.webkitAudioContext)) return -1;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return 0;
    return 1;
});

// 1 when the output plays, -1 when the browser refused it.
EM_JS(int, skyvane_audio_start, (int sampleRate, int bufferFrames), {
    if (Module.skyvaneAudio) return 1;
    var AudioContextClass = window.AudioContext || window.webkitAudioContext;
    try {
        // The mixer makes samples at the bank's rate; the context converts to the device's.
        var context = new AudioContextClass({sampleRate: sampleRate});
        var node = context.createScriptProcessor(bufferFrames, 0, 2);
        node.onaudioprocess = function(event) {
            var out = event.outputBuffer;
            var frames = out.length;
            var at = Module._skyvane_audio_mix(frames) >> 2;
            var left = out.getChannelData(0), right = out.getChannelData(1);
            for (var i = 0; i < frames; i++) {
                left[i] = HEAPF32[at + 2 * i];
                right[i] = HEAPF32[at + 2 * i + 1];
            }
        };
        node.connect(context.destination);
        document.addEventListener('visibilitychange', function() {
            if (document.hidden) context.suspend(); else context.resume();
        });
        if (context.state === 'suspended') context.resume();
        Module.skyvaneAudio = {context: context, node: node};
        return 1;
    } catch (e) {
        return -1;
    }
});

namespace Skyvane::Engine {
namespace {

enum class State { Waiting, Open, Unavailable };
State state = State::Waiting;
std::vector<float> buffer;
Mixer* mixer = nullptr;

}  // namespace

void WebAudio::Update() {
    if (state != State::Waiting) return;
    int allowed = skyvane_audio_allowed();
    if (allowed == 0) return;
    if (allowed > 0) {
        // The mixer is live before the browser first asks it for samples.
        mixer = &Audio::Open();
        if (skyvane_audio_start(SoundBank::SampleRate, BufferFrames) > 0) {
            state = State::Open;
            Log::Info("sound: Web Audio, " + std::to_string(SoundBank::SampleRate) + " Hz");
            return;
        }
        Audio::Close();
        mixer = nullptr;
    }
    state = State::Unavailable;
    Log::Warn("no sound: this browser offers no Web Audio output");
}

bool WebAudio::open() { return state == State::Open; }

const float* WebAudio::Mix(int frames) {
    if (frames < 0) frames = 0;
    buffer.resize(static_cast<size_t>(frames) * 2);
    if (mixer) mixer->Mix(buffer.data(), frames, 2);
    return buffer.data();
}

}  // namespace Skyvane::Engine

extern "C" EMSCRIPTEN_KEEPALIVE const float* skyvane_audio_mix(int frames) {
    return Skyvane::Engine::WebAudio::Mix(frames);
}
