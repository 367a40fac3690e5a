#include "engine/platform/web/WebAudio.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"

// Browser calls, at file scope: EM_JS functions have C linkage.
// 1: sound may start now; 0: not before the player's first tap; -1: this browser has no Web Audio.
EM_JS(int, skyvane_audio_allowed, (), {
    if (!(window.AudioContext || window.webkitAudioContext)) return -1;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return 0;
    return 1;
});

// Makes the context and its output (a worklet where the page may load one, else a script node).
// 1 when it plays, -1 when the browser refused.
EM_JS(int, skyvane_audio_start, (int sampleRate, int scriptFrames), {
    if (Module.skyvaneAudio) return 1;
    var AudioContextClass = window.AudioContext || window.webkitAudioContext;
    var audio;
    try {
        // The mixer makes samples at the bank's rate; the context converts to the device's.
        var context = new AudioContextClass({sampleRate: sampleRate});
        audio = {context: context, node: null, worklet: false, sent: 0};
        var useScriptNode = function() {
            var node = context.createScriptProcessor(scriptFrames, 0, 2);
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
            audio.node = node;
        };
        if (context.audioWorklet && typeof AudioWorkletNode === 'function' && window.isSecureContext) {
            // Plays the interleaved chunks the frame loop posts, in order; silence when it runs dry.
            var code = [
                "class SkyvaneOutput extends AudioWorkletProcessor {",
                "  constructor() { super(); this.chunks = []; this.at = 0;",
                "    this.port.onmessage = (e) => this.chunks.push(e.data); }",
                "  process(inputs, outputs) {",
                "    const left = outputs[0][0], right = outputs[0][1] || outputs[0][0];",
                "    for (let i = 0; i < left.length; i++) {",
                "      while (this.chunks.length && this.at * 2 >= this.chunks[0].length) { this.chunks.shift(); this.at = 0; }",
                "      if (!this.chunks.length) { left[i] = 0; right[i] = 0; continue; }",
                "      const chunk = this.chunks[0];",
                "      left[i] = chunk[2 * this.at]; right[i] = chunk[2 * this.at + 1]; this.at++;",
                "    }",
                "    return true;",
                "  }",
                "}",
                "registerProcessor('skyvane-output', SkyvaneOutput);"
            ].join("\n");
            var url = URL.createObjectURL(new Blob([code], {type: 'text/javascript'}));
            context.audioWorklet.addModule(url).then(function() {
                URL.revokeObjectURL(url);
                var node = new AudioWorkletNode(context, 'skyvane-output', {numberOfInputs: 0, outputChannelCount: [2]});
                node.connect(context.destination);
                audio.node = node;
                audio.worklet = true;
            }, function() {
                URL.revokeObjectURL(url);
                useScriptNode();
            });
        } else {
            useScriptNode();
        }
        document.addEventListener('visibilitychange', function() {
            if (document.hidden) context.suspend(); else context.resume();
        });
        // Browsers that cannot tell whether the player has tapped yet start the context suspended: the next
        // tap, click or key lets it play.
        var unlock = function() { if (context.state === 'suspended' && !document.hidden) context.resume(); };
        ['touchend', 'mousedown', 'keydown'].forEach(function(type) {
            document.addEventListener(type, unlock, {capture: true, passive: true});
        });
        if (context.state === 'suspended') context.resume();
        Module.skyvaneAudio = audio;
        return 1;
    } catch (e) {
        return -1;
    }
});

// Worklet output: mixes and posts the frames that bring the queue to `lead` seconds ahead of the device.
EM_JS(void, skyvane_audio_pump, (double lead, int sampleRate), {
    var audio = Module.skyvaneAudio;
    if (!audio || !audio.worklet || audio.context.state !== 'running') return;
    var now = audio.context.currentTime * sampleRate;
    // Behind the device (a stalled or hidden page): start again from now rather than play stale sound.
    if (audio.sent < now) audio.sent = Math.ceil(now);
    var frames = Math.min(Math.ceil(now + lead * sampleRate - audio.sent), sampleRate);
    if (frames <= 0) return;
    var at = Module._skyvane_audio_mix(frames) >> 2;
    var chunk = HEAPF32.slice(at, at + 2 * frames);
    audio.node.port.postMessage(chunk, [chunk.buffer]);
    audio.sent += frames;
});

namespace Skyvane::Engine {
namespace {

enum class State { Waiting, Open, Unavailable };
State state = State::Waiting;
std::vector<float> buffer;
Mixer* mixer = nullptr;

}  // namespace

void WebAudio::Update() {
    if (state == State::Open) {
        skyvane_audio_pump(WorkletLeadSeconds, SoundBank::SampleRate);
        return;
    }
    if (state != State::Waiting) return;
    int allowed = skyvane_audio_allowed();
    if (allowed == 0) return;
    if (allowed > 0) {
        // The mixer is live before the browser first asks it for samples.
        mixer = &Audio::Open();
        if (skyvane_audio_start(SoundBank::SampleRate, ScriptBufferFrames) > 0) {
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
