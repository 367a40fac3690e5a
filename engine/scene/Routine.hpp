// Routine: a C++20 coroutine spread over frames, the scene's way to wait without blocking the frame.
// Write `Routine Fade() { co_await NextFrame{}; co_await WaitSeconds{0.5f}; co_await WaitUntil{[&]{ return done; }}; }`
// and start it with component.StartRoutine(Fade()). A routine may co_await another Routine; it resumes when that one ends.
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Skyvane::Engine {

// Suspend until the next frame's routine step.
struct NextFrame {};
// Suspend for this many seconds of game time.
struct WaitSeconds {
    float seconds = 0.0f;
};
// Suspend until the condition holds (checked once per frame, from the next frame on).
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, Seconds, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        int64_t suspendedFrame = 0;
        double resumeAtTime = 0.0;
        std::function<bool()> until;
        Handle child;   // a nested routine this one waits for
        std::exception_ptr error;

        ~promise_type() {
            if (child) child.destroy();
        }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(Routine&& child);
        std::suspend_always await_transform(Routine& child) { return await_transform(std::move(child)); }
    };

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    bool done() const { return !_handle || _handle.done(); }
    // Runs the routine up to its next suspension if what it waits for has come. Rethrows a routine's failure.
    // `first` runs a fresh routine until its first wait regardless of frames.
    void Step(bool first = false);

private:
    static bool Ready(promise_type& p);
    static void StepHandle(Handle h, bool first);
    Handle _handle;
};

}  // namespace Skyvane::Engine
