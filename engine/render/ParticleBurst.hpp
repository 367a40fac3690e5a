// ParticleBurst: a particle system simulated on the CPU every frame (headless too), drawn as camera-facing quads.
// Play() emits `burst` particles at once and then `rate` per second for `duration` seconds (forever with `loop`).
#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/scene/Component.hpp"

namespace Skyvane::Engine {

class FieldReader;

class ParticleBurst : public Component {
public:
    struct Particle {
        glm::vec3 position{0.0f};   // world space
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    // Emission.
    int burst = 24;
    float rate = 0.0f;
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    int maxParticles = 400;
    // Each particle: lifetime and speed (± a random fraction), direction within `spread` degrees of the
    // object's +Z (180: every direction), from a sphere of `radius` around the object.
    float lifetime = 0.9f;
    float lifetimeRandom = 0.3f;
    float speed = 5.0f;
    float speedRandom = 0.5f;
    float spread = 180.0f;
    float radius = 0.1f;
    // Motion.
    glm::vec3 gravity{0.0f, -6.0f, 0.0f};
    float drag = 1.5f;              // per second
    // Look, from birth to death.
    float startSize = 0.35f;
    float endSize = 0.05f;
    glm::vec4 startColor{1.0f, 0.9f, 0.5f, 1.0f};
    glm::vec4 endColor{1.0f, 0.5f, 0.2f, 0.0f};
    bool additive = true;           // glowing sparks; false: alpha-blended puffs
    uint32_t seed = 1;

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Emit(int count);
    bool isEmitting() const { return _emitting; }
    bool isPlaying() const { return _emitting || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

    // Advances emission and every particle by dt seconds (Update calls it with the frame's delta time).
    void Simulate(float dt);
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void Awake() override;
    void Update() override;
    // Fields: the public member names above.
    void Reflect(FieldReader& f);

private:
    float Random01();
    std::vector<Particle> _particles;
    bool _emitting = false;
    float _emitTime = 0.0f;
    float _emitCarry = 0.0f;
    uint32_t _rng = 0;
};

}  // namespace Skyvane::Engine
