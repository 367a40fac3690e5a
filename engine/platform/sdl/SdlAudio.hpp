// SdlAudio: the desktop sound output: SDL's audio device (float samples) pulling the shared Mixer.
// Create one after the window (`SdlAudio audio;`) and keep it for the run; without a sound device it logs one line and stays silent.
#pragma once
#include <atomic>
#include <cstdint>

namespace Skyvane::Engine {

class Mixer;

class SdlAudio {
public:
    // Opens the default device and starts playing. Never throws: when there is no device (or
    // SDL_AUDIODRIVER names none that works) it logs why and Audio::Play stays silent.
    SdlAudio();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // True while a device is playing.
    bool open() const { return _device != 0; }
    // What the device runs at (SDL converts our rate to it when it differs); 0 when closed.
    int channels() const { return _channels; }
    // Frames the device has pulled so far (it runs on SDL's audio thread; this tells that it does).
    uint64_t framesPlayed() const { return _framesPlayed.load(std::memory_order_relaxed); }

private:
    // SDL's audio thread: fills the device buffer from the mixer.
    static void Fill(void* self, uint8_t* stream, int bytes);

    uint32_t _device = 0;
    int _channels = 0;
    Mixer* _mixer = nullptr;
    std::atomic<uint64_t> _framesPlayed{0};
};

}  // namespace Skyvane::Engine
