#include "engine/render/DynamicResolution.hpp"

#include <algorithm>
#include <cmath>

namespace Skyvane::Engine {

DynamicResolution::DynamicResolution(Settings settings, float startScale)
    : _settings(settings), _scale(Quantise(startScale)), _probeWait(settings.probeSeconds) {}

float DynamicResolution::Quantise(float scale) const {
    const float step = std::max(_settings.step, 1e-3f);
    const float stepped = std::round(scale / step) * step;
    return std::clamp(stepped, _settings.minScale, std::max(_settings.minScale, _settings.maxScale));
}

float DynamicResolution::Update(float frameSeconds) {
    if (!(frameSeconds > 0.0f) || frameSeconds > 0.25f) return _scale;
    _windowSeconds += frameSeconds;
    ++_windowFrames;
    if (_windowSeconds < _settings.settleSeconds) return _scale;
    _measured = _windowSeconds / static_cast<float>(_windowFrames);
    _windowSeconds = 0.0f;
    _windowFrames = 0;

    const float target = _settings.targetSeconds;
    _sinceStepUp += _settings.settleSeconds;
    if (_measured > target * (1.0f + _settings.tolerance)) {
        if (_sinceStepUp <= _settings.probeSeconds * 0.5f) {
            // The step up just made was too much: back to where it was, and wait longer before trying it again.
            _failedScale = _scale;
            _probeWait = std::min(_probeWait * 2.0f, _settings.probeSeconds * 4.0f);
            _scale = Quantise(_scale - _settings.step);
        } else {
            // Too slow: the pixels shrink with the time, by at most a third at once and by one step at least.
            _failedScale = _scale;
            _probeWait = _settings.probeSeconds;
            const float wanted = _scale * std::sqrt(std::max(target / _measured, 0.67f));
            _scale = Quantise(std::min(wanted, _scale - _settings.step));
        }
        _onTimeSeconds = 0.0f;
        _sinceStepUp = 1e9f;
        return _scale;
    }
    _onTimeSeconds += _settings.settleSeconds;
    if (_sinceStepUp > _settings.probeSeconds && _sinceStepUp < 1e8f) {
        // The last step up has held: what failed before may be tried at the usual pace.
        _failedScale = 2.0f;
        _probeWait = _settings.probeSeconds;
        _sinceStepUp = 1e9f;
    }
    if (_scale >= _settings.maxScale) return _scale;
    if (_measured < target * 0.75f) {
        // Plenty of room (no vsync hides it): grow towards the target in proportion, by at most a tenth, and
        // forget what was too much before.
        _scale = Quantise(std::max(_scale * std::min(std::sqrt(target / _measured), 1.1f), _scale + _settings.step));
        _failedScale = 2.0f;
        _probeWait = _settings.probeSeconds;
    } else {
        // Keeping up, perhaps only just (vsync would hide the room): try one step up after a while, a longer
        // while where that step failed before, a shorter one where frames are clearly quicker than needed.
        const bool failedBefore = _scale + _settings.step >= _failedScale - _settings.step * 0.5f;
        const float usual = _measured < target * 0.9f ? _settings.probeSeconds * 0.25f : _settings.probeSeconds;
        if (_onTimeSeconds < (failedBefore ? std::max(_probeWait, usual) : usual)) return _scale;
        _scale = Quantise(_scale + _settings.step);
    }
    _onTimeSeconds = 0.0f;
    _sinceStepUp = 0.0f;
    return _scale;
}

}  // namespace Skyvane::Engine
