// WebAudio: the browser's sound output: an AudioContext whose script node pulls the shared Mixer (which applies
// the master volume) on the page's thread. Call WebAudio::Update() once a frame: browsers let a page start sound
// only after the player's first tap, so the output opens at the first frame after one. Paused while the page is hidden.
#pragma once
#include <vector>

namespace Skyvane::Engine {

class Mixer;

class WebAudio {
public:
    // Opens the output once the page may play sound (no-op after that, or where the browser has no Web Audio).
    static void Update();
    // True once the output is open and Audio::Play is heard.
    static bool open();
    // Frames per pull from the browser: about 21 ms at 48 kHz, what a script node needs to play without gaps.
    static constexpr int BufferFrames = 1024;

    // The browser's audio callback: mixes `frames` stereo frames and returns them interleaved.
    static const float* Mix(int frames);
};

}  // namespace Skyvane::Engine
