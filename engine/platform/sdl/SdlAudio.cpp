#include "engine/platform/sdl/SdlAudio.hpp"

#include <SDL.h>

#include <string>

#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"

namespace Skyvane::Engine {

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn(std::string("no sound: cannot start SDL audio: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = SoundBank::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 11 ms: a tap's click is heard with the tap
    want.callback = &SdlAudio::Fill;
    want.userdata = this;
    SDL_AudioSpec got{};
    // Rate and format stay ours (SDL converts if the device differs); the mixer writes any channel count.
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        Log::Warn(std::string("no sound: cannot open an audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    _device = device;
    _channels = got.channels;
    // The mixer is live before the device first asks for samples.
    _mixer = &Audio::Open();
    SDL_PauseAudioDevice(_device, 0);
    Log::Info(std::string("sound: ") + SDL_GetCurrentAudioDriver() + ", " + std::to_string(got.freq) + " Hz, " +
              std::to_string(_channels) + " channels");
}

SdlAudio::~SdlAudio() {
    if (_device == 0) return;
    // Closing waits for the callback to finish, so the mixer is no longer in use once it returns.
    SDL_CloseAudioDevice(_device);
    Audio::Close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Fill(void* self, uint8_t* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * static_cast<unsigned>(audio._channels));
    audio._mixer->Mix(reinterpret_cast<float*>(stream), frames, audio._channels);
    audio._framesPlayed.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
}

}  // namespace Skyvane::Engine
