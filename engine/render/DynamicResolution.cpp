#include "engine/render/DynamicResolution.hpp"

#include <algorithm>
#include <cmath>

namespace Skyvane::Engine {

DynamicResolution::DynamicResolution(Settings settings, float startScale)
    : settings_(settings), scale_(Quantise(startScale)), probeWait_(settings.probeSeconds) {}

float DynamicResolution::Quantise(float scale) const {
    const float step = std::max(settings_.step, 1e-3f);
    const float stepped = std::round(scale / step) * step;
    return std::clamp(stepped, settings_.minScale, std::max(settings_.minScale, settings_.maxScale));
}

float DynamicResolution::Update(float frameSeconds) {
    if (!(frameSeconds > 0.0f) || frameSeconds > 0.25f) return scale_;
    windowSeconds_ += frameSeconds;
    ++windowFrames_;
    if (windowSeconds_ < settings_.settleSeconds) return scale_;
    measured_ = windowSeconds_ / static_cast<float>(windowFrames_);
    windowSeconds_ = 0.0f;
    windowFrames_ = 0;

    const float target = settings_.targetSeconds;
    sinceStepUp_ += settings_.settleSeconds;
    if (measured_ > target * (1.0f + settings_.tolerance)) {
        if (sinceStepUp_ <= settings_.probeSeconds * 0.5f) {
            // The step up just made was too much: back to where it was, and wait longer before trying it again.
            failedScale_ = scale_;
            probeWait_ = std::min(probeWait_ * 2.0f, settings_.probeSeconds * 4.0f);
            scale_ = Quantise(scale_ - settings_.step);
        } else {
            // Too slow: the pixels shrink with the time, by at most a third at once and by one step at least.
            failedScale_ = scale_;
            probeWait_ = settings_.probeSeconds;
            const float wanted = scale_ * std::sqrt(std::max(target / measured_, 0.67f));
            scale_ = Quantise(std::min(wanted, scale_ - settings_.step));
        }
        onTimeSeconds_ = 0.0f;
        sinceStepUp_ = 1e9f;
        return scale_;
    }
    onTimeSeconds_ += settings_.settleSeconds;
    if (sinceStepUp_ > settings_.probeSeconds && sinceStepUp_ < 1e8f) {
        // The last step up has held: what failed before may be tried at the usual pace.
        failedScale_ = 2.0f;
        probeWait_ = settings_.probeSeconds;
        sinceStepUp_ = 1e9f;
    }
    if (scale_ >= settings_.maxScale) return scale_;
    if (measured_ < target * 0.75f) {
        // Plenty of room (no vsync hides it): grow towards the target in proportion, by at most a tenth, and
        // forget what was too much before.
        scale_ = Quantise(std::max(scale_ * std::min(std::sqrt(target / measured_), 1.1f), scale_ + settings_.step));
        failedScale_ = 2.0f;
        probeWait_ = settings_.probeSeconds;
    } else {
        // Keeping up, perhaps only just (vsync would hide the room): try one step up after a while, a longer
        // while where that step failed before, a shorter one where frames are clearly quicker than needed.
        const bool failedBefore = scale_ + settings_.step >= failedScale_ - settings_.step * 0.5f;
        const float usual = measured_ < target * 0.9f ? settings_.probeSeconds * 0.25f : settings_.probeSeconds;
        if (onTimeSeconds_ < (failedBefore ? std::max(probeWait_, usual) : usual)) return scale_;
        scale_ = Quantise(scale_ + settings_.step);
    }
    onTimeSeconds_ = 0.0f;
    sinceStepUp_ = 0.0f;
    return scale_;
}

}  // namespace Skyvane::Engine
