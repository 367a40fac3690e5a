/*
 * Synthesises each sound as a mono clip of float samples. Every recipe allocates a silent buffer,
 * fills it sample by sample from the time in seconds, so pitch and length do not depend on the
 * sample rate, and hands it to Finish. The helpers supply noise, a filter, decay envelopes and
 * tones. The mixes may go well beyond 1 on the way, so Finish has to come last. Noise, filter and
 * phase state is local to a call, which makes a clip come out the same each time for a given rate.
 */
#include "game/art/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Skyvane {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * std::numbers::pi;

std::vector<float> Silence(int sampleRate, double seconds) {
    // Rounds to the nearest sample: 0.16 s at 48000 Hz is 7680 samples.
    return std::vector<float>(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f);
}

// White noise in [-1, 1] from a fixed seed, so every start-up makes the same sounds.
class Noise {
public:
    // A xorshift step: a state other than zero never becomes zero, while a zero seed would stay
    // zero for good. Dividing by half the largest 32-bit value maps the state onto 0 to 2 before 1
    // is taken off.
    double Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<double>(_state) / 2147483647.5 - 1.0;
    }

private:
    uint32_t _state = 0x9E3779B9u;
};

// A state-variable filter (trapezoidal form): stable while its cut-off moves every sample, which the
// sweeps below need.
class Filter {
public:
    struct Out {
        double low, band, high;
    };
    // Returns the low, band and high outputs for one sample. It carries state from call to call,
    // so each signal needs its own Filter and its samples in order; `q` must not be 0, and a
    // larger one narrows the band.
    Out Step(double in, double cutoff, double q, int sampleRate) {
        // The tangent runs to infinity at half the sample rate, so the cut-off is held to 0.45 of
        // it, 21600 Hz at 48000.
        const double g = std::tan(Pi * std::min(cutoff, 0.45 * sampleRate) / sampleRate);
        const double k = 1.0 / q;
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = in - _ic2;
        const double v1 = a1 * _ic1 + a2 * v3;
        const double v2 = _ic2 + a2 * _ic1 + a3 * v3;
        // Moves both integrators on to the next sample; this must wait until v1 and v2 have been
        // worked out from the old values.
        _ic1 = 2.0 * v1 - _ic1;
        _ic2 = 2.0 * v2 - _ic2;
        return {v2, v1, in - k * v1 - v2};
    }

private:
    double _ic1 = 0.0, _ic2 = 0.0;
};

// Attack ramp then exponential decay, for a note that starts at time 0.
double Pluck(double t, double attack, double decay) {
    // The ramp reaches 1 just where the decay starts from 1, so there is no jump, and after a
    // further `decay` seconds about 37% is left. An attack of 0 never reaches the division.
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A bell partial set: the strong fundamental and two inharmonic partials that die away sooner.
double Bell(double t, double freq, double decay) {
    if (t < 0.0) return 0.0;
    return Pluck(t, 0.002, decay) * std::sin(TwoPi * freq * t) +
           0.35 * Pluck(t, 0.002, decay * 0.5) * std::sin(TwoPi * freq * 2.76 * t) +
           0.12 * Pluck(t, 0.001, decay * 0.25) * std::sin(TwoPi * freq * 5.4 * t);
}

// A round horn-like tone: a few harmonics falling off quickly.
double Horn(double phase) {
    double sum = 0.0;
    double weight = 1.0;
    // The weights run 1, 0.45, 0.2025 and so on, so the fundamental dominates.
    for (int h = 1; h <= 5; ++h, weight *= 0.45) sum += weight * std::sin(phase * h);
    return sum;
}

// One fanfare note: `start` and `length` in seconds, with a soft release over its last 40 ms.
double HornNote(double t, double start, double length, double freq, double decay) {
    const double local = t - start;
    if (local < 0.0 || local >= length) return 0.0;
    // Stays at 1 until 40 ms before the end, then falls to 0: a note of 0.14 s starts to fade at
    // 0.10 s.
    const double release = std::clamp((length - local) / 0.04, 0.0, 1.0);
    const double vibrato = 1.0 + 0.004 * std::sin(TwoPi * 5.5 * local) * std::min(local / 0.2, 1.0);
    return Pluck(local, 0.008, decay) * release * Horn(TwoPi * freq * local * vibrato);
}

}  // namespace

void SoundSynth::Finish(std::vector<float>& samples, int sampleRate, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    // A silent or empty clip has no peak to scale by and is left as it is.
    if (largest > 0.0f) {
        const float scale = peak / largest;
        for (float& s : samples) s *= scale;
    }
    // 1 ms in and 5 ms out, 48 and 240 samples at 48000 Hz. Both are capped at the clip's size so
    // that a short clip is not indexed past its ends. The fades run after the scaling, so a peak
    // that lies inside one ends up below `peak`.
    const std::size_t fadeIn = std::min(samples.size(), static_cast<std::size_t>(sampleRate / 1000));
    const std::size_t fadeOut = std::min(samples.size(), static_cast<std::size_t>(sampleRate / 200));
    for (std::size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
}

std::vector<float> SoundSynth::Flap(int sampleRate) {
    std::vector<float> out = Silence(sampleRate, 0.16);
    Noise noise;
    Filter filter;
    // The phase is summed step by step because the pitch falls from 140 towards 90 Hz; multiplying
    // the current frequency by the time would bend the pitch wrongly.
    double thumpPhase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The air: noise whose brightness falls as the wing finishes its stroke.
        const double cutoff = 500.0 + 1300.0 * std::exp(-t / 0.04);
        const double air = filter.Step(noise.Next(), cutoff, 0.8, sampleRate).low * Pluck(t, 0.008, 0.04);
        // The push: a low pulse under it.
        thumpPhase += TwoPi * (90.0 + 50.0 * std::exp(-t / 0.03)) / sampleRate;
        const double push = 0.4 * std::sin(thumpPhase) * Pluck(t, 0.004, 0.03);
        out[i] = static_cast<float>(air + push);
    }
    Finish(out, sampleRate, 0.55f);
    return out;
}

std::vector<float> SoundSynth::Collect(int sampleRate) {
    std::vector<float> out = Silence(sampleRate, 0.45);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The second note starts 80 ms later; until then its time is negative and Bell returns 0.
        // Its highest partial is near 10.7 kHz, so a sample rate below about 21.4 kHz would fold
        // it back as a false tone.
        out[i] = static_cast<float>(0.8 * Bell(t, 1318.51, 0.12) + Bell(t - 0.08, 1975.53, 0.16));
    }
    Finish(out, sampleRate, 0.7f);
    return out;
}

std::vector<float> SoundSynth::Boost(int sampleRate) {
    constexpr double Length = 0.55;
    std::vector<float> out = Silence(sampleRate, Length);
    Noise noise;
    Filter filter;
    double tonePhase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double x = t / Length;
        // Exponential sweep from 300 Hz to 2.5 kHz: equal steps in pitch, which the ear hears as a steady rise.
        const double freq = 300.0 * std::pow(2500.0 / 300.0, x);
        // The band output follows the sweep, so the noise itself seems to rise; halfway through,
        // the centre is at about 866 Hz.
        const double whoosh = filter.Step(noise.Next(), freq, 3.0, sampleRate).band;
        // The tone runs an octave below the sweep, from 150 to 1250 Hz.
        tonePhase += TwoPi * 0.5 * freq / sampleRate;
        const double tone = 0.25 * std::sin(tonePhase);
        // Starts at 0, peaks at about 42% of the clip and returns towards 0. x stays below 1, so
        // the sine is never negative, which the fractional power could not take.
        const double swell = std::pow(std::sin(Pi * std::pow(x, 0.8)), 1.2);
        out[i] = static_cast<float>((whoosh + tone) * swell);
    }
    Finish(out, sampleRate, 0.7f);
    return out;
}

std::vector<float> SoundSynth::Hit(int sampleRate) {
    std::vector<float> out = Silence(sampleRate, 0.3);
    Noise noise;
    Filter filter;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The pitch drops from 110 towards 45 Hz, which gives the thud its weight.
        phase += TwoPi * (45.0 + 65.0 * std::exp(-t / 0.06)) / sampleRate;
        const double body = std::sin(phase) * Pluck(t, 0.002, 0.09);
        // The knock dies away in about 12 ms against 90 for the body, so it marks only the moment
        // of impact.
        const double knock = filter.Step(noise.Next(), 900.0, 0.7, sampleRate).low * Pluck(t, 0.001, 0.012);
        // A little saturation thickens the thud.
        out[i] = static_cast<float>(std::tanh(1.5 * (body + 2.0 * knock)));
    }
    Finish(out, sampleRate, 0.9f);
    return out;
}

std::vector<float> SoundSynth::Win(int sampleRate) {
    constexpr double Length = 0.9;
    constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.50;
    std::vector<float> out = Silence(sampleRate, Length);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // Notes start 0.11 s apart but last 0.14 s, so each fades out under the start of the next.
        double sum = HornNote(t, 0.00, 0.14, C5, 0.25) + HornNote(t, 0.11, 0.14, E5, 0.25) +
                     HornNote(t, 0.22, 0.14, G5, 0.25);
        // The closing chord, the top note strongest.
        const double held = Length - 0.33;
        // `held` is 0.57 s, so the chord's release ends exactly with the clip.
        sum += HornNote(t, 0.33, held, C6, 0.35) + 0.5 * HornNote(t, 0.33, held, G5, 0.35) +
               0.4 * HornNote(t, 0.33, held, E5, 0.35);
        out[i] = static_cast<float>(sum);
    }
    Finish(out, sampleRate, 0.75f);
    return out;
}

std::vector<float> SoundSynth::Click(int sampleRate) {
    std::vector<float> out = Silence(sampleRate, 0.03);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // Sines start at 0, so no attack ramp is needed; by the end of the 30 ms the main tone has
        // decayed to under 1%.
        out[i] = static_cast<float>(std::sin(TwoPi * 1800.0 * t) * std::exp(-t / 0.006) +
                                    0.3 * std::sin(TwoPi * 3600.0 * t) * std::exp(-t / 0.003));
    }
    Finish(out, sampleRate, 0.5f);
    return out;
}

}  // namespace Skyvane
