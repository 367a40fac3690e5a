#include "engine/tween/Tweens.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"

namespace Skyvane::Engine {
namespace {

struct Tween {
    Tweens::Handle handle = 0;
    const void* owner = nullptr;
    bool punch = false;
    bool started = false;  // has had the update that applies its start
    bool dead = false;     // finished or killed; removed when no callback is running
    float elapsed = 0;
    float delay = 0;
    float duration = 0;
    // To
    float from = 0, to = 0;
    bool eased = false;
    Curve curve;
    // Punch
    float strength = 0, elasticity = 1;
    int vibrato = 10;
    std::function<void(float)> setter;
    std::function<void()> onComplete;
};

// Tweens live in `active`, in the order they were made. While a callback may run (busy > 0) the vector must
// not move: new tweens wait in `pending`, and killed ones are only flagged until the outermost call is done.
struct Registry {
    std::vector<Tween> active;
    std::vector<Tween> pending;
    Tweens::Handle nextHandle = 1;
    int busy = 0;
    bool updating = false;
};

Registry& registry() {
    static Registry r;
    return r;
}

// Removes dead tweens and adopts pending ones, once no callback is running.
void settle() {
    Registry& r = registry();
    if (r.busy > 0) return;
    std::erase_if(r.active, [](const Tween& t) { return t.dead; });
    if (!r.pending.empty()) {
        for (Tween& t : r.pending)
            if (!t.dead) r.active.push_back(std::move(t));
        r.pending.clear();
    }
}

struct BusyScope {
    BusyScope() { ++registry().busy; }
    ~BusyScope() {
        --registry().busy;
        settle();
    }
};

// Runs one callback of t; a failure is logged and ends t. Returns whether the callback returned normally.
template <class F>
bool guarded(Tween& t, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        Log::Error("tween " + std::to_string(t.handle) + ": callback failed: " + e.what());
    } catch (...) {
        Log::Error("tween " + std::to_string(t.handle) + ": callback failed");
    }
    t.dead = true;
    return false;
}

float valueAt(const Tween& t, float fraction) {
    if (t.punch) {
        if (fraction >= 1) return 0;
        float amount = t.strength * (1 - fraction) *
                       std::sin(std::numbers::pi_v<float> * static_cast<float>(t.vibrato) * fraction);
        return amount < 0 ? amount * t.elasticity : amount;
    }
    float progress = t.eased ? t.curve.Evaluate(fraction) : fraction;
    if (progress == 1) return t.to;
    return t.from + (t.to - t.from) * progress;
}

// Runs onComplete of a tween that has reached its end; the tween is dead before the callback runs,
// so the callback cannot complete it a second time.
void finish(Tween& t) {
    t.dead = true;
    if (t.onComplete) guarded(t, [&] { t.onComplete(); });
}

void step(Tween& t, float dt) {
    if (!t.started) {
        t.started = true;  // the frame it was made in: apply the start, do not advance
    } else {
        t.elapsed += dt;
    }
    if (t.elapsed < t.delay) return;
    float run = t.elapsed - t.delay;
    float fraction = t.duration > 0 ? std::min(run / t.duration, 1.0f) : 1.0f;
    float value = valueAt(t, fraction);
    if (t.setter) guarded(t, [&] { t.setter(value); });
    if (t.dead) return;  // killed, completed or failed inside its setter
    if (fraction >= 1) finish(t);
}

Tween* find(Tweens::Handle h) {
    Registry& r = registry();
    for (auto* list : {&r.active, &r.pending})
        for (Tween& t : *list)
            if (t.handle == h && !t.dead) return &t;
    return nullptr;
}

Tweens::Handle add(Tween t) {
    Registry& r = registry();
    t.handle = r.nextHandle++;
    // Made by a tween callback during Update: this frame's tween step is its start; it advances from the next.
    t.started = r.updating;
    Tweens::Handle h = t.handle;
    (r.busy > 0 ? r.pending : r.active).push_back(std::move(t));
    return h;
}

}  // namespace

Tweens::Handle Tweens::To(float from, float to, float duration, std::function<void(float)> setter,
                          std::function<void()> onComplete, float delay, const Curve* curve, const void* owner) {
    Tween t;
    t.from = from;
    t.to = to;
    t.duration = std::max(duration, 0.0f);
    t.delay = std::max(delay, 0.0f);
    if (curve) {
        t.eased = true;
        t.curve = *curve;
    }
    t.setter = std::move(setter);
    t.onComplete = std::move(onComplete);
    t.owner = owner;
    return add(std::move(t));
}

Tweens::Handle Tweens::Punch(std::function<void(float)> setter, float strength, float duration, int vibrato,
                             float elasticity, const void* owner) {
    Tween t;
    t.punch = true;
    t.strength = strength;
    t.duration = std::max(duration, 0.0f);
    t.vibrato = std::max(vibrato, 1);
    t.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    t.setter = std::move(setter);
    t.owner = owner;
    return add(std::move(t));
}

void Tweens::Kill(Handle h, bool complete) {
    Tween* t = find(h);
    if (!t) return;
    BusyScope scope;
    // Dead before any callback runs, so a callback that kills it again finds nothing to do.
    t->dead = true;
    if (!complete) return;
    const float end = valueAt(*t, 1);
    if (t->setter && !guarded(*t, [&] { t->setter(end); })) return;
    if (t->onComplete) guarded(*t, [&] { t->onComplete(); });
}

void Tweens::KillOwner(const void* owner) {
    if (!owner) return;
    Registry& r = registry();
    for (auto* list : {&r.active, &r.pending})
        for (Tween& t : *list)
            if (t.owner == owner) t.dead = true;
    settle();
}

bool Tweens::IsRunning(Handle h) { return h != 0 && find(h) != nullptr; }

void Tweens::Update(float dt) {
    Registry& r = registry();
    if (r.updating) {
        Log::Error("tweens: Update called from inside a tween callback; ignored");
        return;
    }
    r.updating = true;
    {
        BusyScope scope;
        // Size taken once: nothing joins `active` while busy, so this walk sees a stable list.
        const size_t count = r.active.size();
        for (size_t i = 0; i < count; ++i) {
            Tween& t = r.active[i];
            if (!t.dead) step(t, dt);
        }
        r.updating = false;
    }
}

void Tweens::Clear() {
    Registry& r = registry();
    for (auto* list : {&r.active, &r.pending})
        for (Tween& t : *list) t.dead = true;
    settle();
}

size_t Tweens::Count() {
    Registry& r = registry();
    size_t n = 0;
    for (auto* list : {&r.active, &r.pending})
        n += static_cast<size_t>(std::count_if(list->begin(), list->end(), [](const Tween& t) { return !t.dead; }));
    return n;
}

}  // namespace Skyvane::Engine
