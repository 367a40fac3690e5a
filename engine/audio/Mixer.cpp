#include "engine/audio/Mixer.hpp"

#include <algorithm>

#include "engine/audio/AudioVolume.hpp"

namespace Skyvane::Engine {

Mixer::Mixer(const SoundBank& bank) : _bank(bank) {}

bool Mixer::Play(SoundId id, float volume) {
    if (!(volume > 0.0f)) return true;  // silent (or NaN): nothing to play, nothing lost
    return _queue.Push(PlayRequest{id, std::min(volume, 1.0f)});
}

void Mixer::StartRequested() {
    PlayRequest request;
    while (_queue.Pop(request)) Start(request);
}

void Mixer::Start(const PlayRequest& request) {
    const auto index = static_cast<std::size_t>(request.id);
    if (index >= MaxSounds) return;
    const SoundClip& clip = _bank.Get(request.id);
    if (clip.samples.empty()) return;
    const auto minGap = static_cast<uint64_t>(clip.minInterval * static_cast<float>(SoundBank::SampleRate));
    if (_started[index] && _clock - _lastStart[index] < minGap) return;
    _started[index] = true;
    _lastStart[index] = _clock;

    // A free voice, else the one with the least left to play: cutting a tail is the least audible loss.
    Voice* target = &_voices[0];
    for (Voice& voice : _voices) {
        if (voice.length == 0) {
            target = &voice;
            break;
        }
        if (voice.length - voice.position < target->length - target->position) target = &voice;
    }
    target->samples = clip.samples.data();
    target->length = static_cast<uint32_t>(clip.samples.size());
    target->position = 0;
    target->gain = request.volume;
}

void Mixer::Mix(float* out, int frames, int channels) {
    if (!out || frames <= 0 || channels <= 0) return;
    const std::size_t stride = static_cast<std::size_t>(channels);
    const std::size_t count = static_cast<std::size_t>(frames);
    std::fill(out, out + count * stride, 0.0f);
    if (paused()) {
        _lastMaster = 0.0f;  // the sound eases back in when play goes on
        return;
    }
    StartRequested();

    // Sum the voices into the first channel of each frame.
    for (Voice& voice : _voices) {
        if (voice.length == 0) continue;
        const uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(frames), voice.length - voice.position);
        const float* from = voice.samples + voice.position;
        for (uint32_t i = 0; i < n; ++i) out[i * stride] += from[i] * voice.gain;
        voice.position += n;
        if (voice.position >= voice.length) voice = Voice{};
    }

    // Master volume, eased from the previous buffer's value, then a hard limit so a pile-up never wraps.
    const float master = AudioVolume::Master();
    const float begin = _lastMaster < 0.0f ? master : _lastMaster;
    _lastMaster = master;
    const float step = (master - begin) / static_cast<float>(frames);
    for (std::size_t i = 0; i < count; ++i) {
        const float gain = begin + step * static_cast<float>(i + 1);
        const float sample = std::clamp(out[i * stride] * gain, -1.0f, 1.0f);
        for (std::size_t c = 0; c < stride; ++c) out[i * stride + c] = sample;
    }
    _clock += count;
}

void Mixer::Reset() {
    _queue.Clear();
    _voices.fill(Voice{});
    _lastMaster = -1.0f;
}

int Mixer::ActiveVoices() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.length != 0; }));
}

}  // namespace Skyvane::Engine
