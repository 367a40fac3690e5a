// WebAudio: the browser's sound output, pulling the shared Mixer (which applies the master volume). Where the page
// may use an AudioWorklet (a secure origin), each frame mixes what the worklet will play next and posts it there;
// elsewhere (a phone on plain http over the network) a script node pulls the mixer when the browser asks.
// Call WebAudio::Update() once a frame: browsers start sound only after the player's first tap, so the output
// opens at the first frame after one. Paused while the page is hidden.
#pragma once
#include <vector>

namespace Skyvane::Engine {

class WebAudio {
public:
    // Opens the output once the page may play sound; then, with a worklet, mixes the next stretch of sound.
    static void Update();
    // True once the output is open and Audio::Play is heard.
    static bool open();

    // Frames per pull of the script node: about 21 ms at 48 kHz, what it needs to play without gaps.
    static constexpr int ScriptBufferFrames = 1024;
    // How far ahead of the device the frame loop keeps the worklet's queue: covers a frame or two late.
    static constexpr double WorkletLeadSeconds = 0.06;

    // Mixes `frames` stereo frames and returns them interleaved (the browser side reads them at once).
    static const float* Mix(int frames);
};

}  // namespace Skyvane::Engine
