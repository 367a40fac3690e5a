/*
 * Runs coroutines step by step. Each co_await passes through an await_transform overload that
 * records in the promise what to wait for, and StepHandle later tests that record and resumes the
 * handle once it is met. A nested routine hangs from its parent's promise, so one step walks down
 * to the innermost wait.
 */
#include "engine/scene/Routine.hpp"

#include "engine/scene/Time.hpp"

namespace Skyvane::Engine {

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    suspendedFrame = Time::frameCount();
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::Seconds;
    suspendedFrame = Time::frameCount();
    resumeAtTime = Time::time() + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    suspendedFrame = Time::frameCount();
    until = std::move(w.condition);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine&& nested) {
    wait = WaitKind::Child;
    // This promise now owns the nested frame and destroys it, so the Routine passed in is left
    // empty.
    child = std::exchange(nested._handle, {});
    // The nested routine runs at once up to its own first wait, as if called directly.
    StepHandle(child, true);
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

bool Routine::Ready(promise_type& p) {
    switch (p.wait) {
        case WaitKind::None: return true;
        case WaitKind::Frame: return Time::frameCount() > p.suspendedFrame;
        // The frame test makes even WaitSeconds{0} last until a later frame; the small tolerance
        // absorbs rounding in the time sum.
        case WaitKind::Seconds: return Time::frameCount() > p.suspendedFrame && Time::time() >= p.resumeAtTime - 1e-9;
        case WaitKind::Until: return Time::frameCount() > p.suspendedFrame && p.until && p.until();
        case WaitKind::Child: return false;
    }
    return true;
}

void Routine::StepHandle(Handle h, bool first) {
    if (!h || h.done()) return;
    promise_type& p = h.promise();
    if (p.wait == WaitKind::Child) {
        StepHandle(p.child, false);
        if (p.child.done()) {
            std::exception_ptr childError = p.child.promise().error;
            p.child.destroy();
            p.child = {};
            p.wait = WaitKind::None;
            if (childError) std::rethrow_exception(childError);
            first = true;  // the parent goes on in the same step, as after a plain call
        } else {
            return;
        }
    }
    if (!first && !Ready(p)) return;
    // Cleared before resuming, because the body's next co_await writes the new wait while resume()
    // runs.
    p.wait = WaitKind::None;
    p.until = nullptr;
    h.resume();
    if (p.error) {
        // Taken out of the promise so it is reported once. From a nested routine it passes up
        // through the parent's StepHandle, which leaves without resuming the parent.
        auto error = std::exchange(p.error, nullptr);
        std::rethrow_exception(error);
    }
}

void Routine::Step(bool first) { StepHandle(_handle, first); }

}  // namespace Skyvane::Engine
