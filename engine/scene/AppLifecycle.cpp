/*
 * Folds two flags, in the foreground and held, into one paused state and tells the rest of the
 * engine when it flips. Each setter reads paused() before writing its flag and passes the old
 * value to Changed, which stays quiet unless the result differs. Back requests are only counted as
 * they come in and are answered later, in DeliverBack.
 */
#include "engine/scene/AppLifecycle.hpp"

#include <exception>
#include <string>

#include "engine/core/Log.hpp"

namespace Skyvane::Engine {

void AppLifecycle::SetForeground(bool foreground) {
    if (foreground == _foreground) return;
    const bool wasPaused = paused();
    _foreground = foreground;
    Changed(wasPaused);
}

void AppLifecycle::HoldPause() {
    const bool wasPaused = paused();
    _held = true;
    Changed(wasPaused);
}

void AppLifecycle::Resume() {
    if (!_foreground) return;
    const bool wasPaused = paused();
    _held = false;
    Changed(wasPaused);
}

void AppLifecycle::Changed(bool wasPaused) {
    const bool now = paused();
    if (now == wasPaused) return;
    // Observers hear of the change before the pause listener does. A listener that calls HoldPause
    // comes back into Changed with the state paused before and after, so nobody is told twice.
    for (const auto& observer : _observers) observer(now);
    if (now) {
        Log::Info(_foreground ? "paused" : "in the background: paused");
        if (_pauseListener) {
            try {
                _pauseListener();
            } catch (const std::exception& e) {
                Log::Error(std::string("pause listener: ") + e.what());
            }
        }
    } else {
        Log::Info("playing again");
    }
}

void AppLifecycle::RequestBack() { ++_backsPending; }

void AppLifecycle::DeliverBack() {
    while (_backsPending > 0) {
        // Counted off before the handler runs, so a handler that throws has still used up its
        // request.
        --_backsPending;
        bool handled = false;
        try {
            handled = _backHandler && _backHandler();
        } catch (const std::exception& e) {
            Log::Error(std::string("back handler: ") + e.what());
            handled = true;  // a failing handler must not throw the player out of the app
        }
        if (!handled) Leave();
    }
}

void AppLifecycle::Leave() {
    Log::Info("leaving the app");
    if (_leave) _leave();
}

void AppLifecycle::SetLeaveAction(std::function<void()> leave) { _leave = std::move(leave); }
void AppLifecycle::SetPauseListener(std::function<void()> listener) { _pauseListener = std::move(listener); }
void AppLifecycle::SetBackHandler(std::function<bool()> handler) { _backHandler = std::move(handler); }

void AppLifecycle::AddObserver(std::function<void(bool paused)> observer) { _observers.push_back(std::move(observer)); }

void AppLifecycle::Reset() {
    // Observers outlive the reset, so a running pause has to be ended for them here; the flags
    // below are written without going through Changed.
    if (paused())
        for (const auto& observer : _observers) observer(false);
    _foreground = true;
    _held = false;
    _backsPending = 0;
    _pauseListener = nullptr;
    _backHandler = nullptr;
}

}  // namespace Skyvane::Engine
