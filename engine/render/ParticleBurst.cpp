/*
 * Emits particles from the object's position and moves them until their lifetime ends. Play starts
 * a run with a burst; Update then passes the frame time to Simulate, which moves and removes
 * particles before adding new ones. All new particles come from Emit, which enforces maxParticles.
 */
#include "engine/render/ParticleBurst.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/assets/FieldReader.hpp"
#include "engine/scene/Time.hpp"
#include "engine/scene/Transform.hpp"

namespace Skyvane::Engine {

float ParticleBurst::Random01() {
    // Zero means not yet seeded, as xorshift can never leave zero. The seed is therefore read at
    // the first draw, and Play does not restart the sequence.
    if (_rng == 0) _rng = seed * 747796405u + 2891336453u;
    // xorshift32: cheap and the same on every platform.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // A float holds 24 bits exactly, so the result stays below 1.
    return static_cast<float>(_rng >> 8) / 16777216.0f;
}

void ParticleBurst::Play() {
    _emitting = true;
    _emitTime = 0.0f;
    _emitCarry = 0.0f;
    Emit(burst);
}

// Without clear, live particles still move and age out, since Simulate handles them before it
// checks _emitting.
void ParticleBurst::Stop(bool clear) {
    _emitting = false;
    if (clear) _particles.clear();
}

void ParticleBurst::Emit(int count) {
    const Transform& t = transform();
    glm::vec3 origin = t.position();
    glm::quat rotation = t.rotation();
    // The spread is measured from the axis: 90 gives a half sphere, 180 a full one. Drawing z
    // evenly spreads directions evenly over the sphere's surface.
    float cosSpread = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) {
        // A uniformly random direction in the cone around +Z.
        float z = 1.0f - Random01() * (1.0f - cosSpread);
        float phi = 6.2831853f * Random01();
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        glm::vec3 dir = rotation * glm::vec3(r * std::cos(phi), r * std::sin(phi), z);
        Particle p;
        p.position = origin + dir * (radius * Random01());
        p.velocity = dir * speed * (1.0f + speedRandom * (Random01() * 2.0f - 1.0f));
        // The minimum keeps the divisions in ColorOf and SizeOf away from zero.
        p.lifetime = std::max(0.01f, lifetime * (1.0f + lifetimeRandom * (Random01() * 2.0f - 1.0f)));
        _particles.push_back(p);
    }
}

void ParticleBurst::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Without the limit, drag 5 and dt 0.3 would give -0.5 and reverse the motion.
    float damping = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * damping;
        p.position += p.velocity * dt;
    }
    // Removed before emission, so the freed places count towards maxParticles in the same step.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_emitting) return;
    _emitTime += dt;
    if (rate > 0.0f) {
        // Carries the fraction over: at rate 30 and dt 0.02, the first step holds 0.6, the second
        // reaches 1.2, emits one and keeps 0.2.
        _emitCarry += rate * dt;
        int n = static_cast<int>(_emitCarry);
        _emitCarry -= static_cast<float>(n);
        Emit(n);
    }
    if (_emitTime >= duration) {
        if (loop) {
            _emitTime = 0.0f;
            Emit(burst);
        } else {
            _emitting = false;
        }
    }
}

glm::vec4 ParticleBurst::ColorOf(const Particle& p) const {
    float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startColor + (endColor - startColor) * k;
}

float ParticleBurst::SizeOf(const Particle& p) const {
    float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startSize + (endSize - startSize) * k;
}

void ParticleBurst::Awake() {
    if (playOnAwake) Play();
}

void ParticleBurst::Update() { Simulate(Time::deltaTime()); }

void ParticleBurst::Reflect(FieldReader& f) {
    f("burst", burst);
    f("rate", rate);
    f("duration", duration);
    f("loop", loop);
    f("playOnAwake", playOnAwake);
    f("maxParticles", maxParticles);
    f("lifetime", lifetime);
    f("lifetimeRandom", lifetimeRandom);
    f("speed", speed);
    f("speedRandom", speedRandom);
    f("spread", spread);
    f("radius", radius);
    f("gravity", gravity);
    f("drag", drag);
    f("startSize", startSize);
    f("endSize", endSize);
    f("startColor", startColor);
    f("endColor", endColor);
    f("additive", additive);
    f("seed", seed);
    if (maxParticles < 0 || burst < 0) throw AssetError(f.context().file(), f.path(), "expected burst and maxParticles >= 0");
}

}  // namespace Skyvane::Engine
