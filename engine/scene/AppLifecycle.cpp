#include "engine/scene/AppLifecycle.hpp"

#include <exception>
#include <string>

#include "engine/core/Log.hpp"

namespace Skyvane::Engine {

void AppLifecycle::SetForeground(bool foreground) {
    if (foreground == foreground_) return;
    const bool wasPaused = paused();
    foreground_ = foreground;
    Changed(wasPaused);
}

void AppLifecycle::HoldPause() {
    const bool wasPaused = paused();
    held_ = true;
    Changed(wasPaused);
}

void AppLifecycle::Resume() {
    if (!foreground_) return;
    const bool wasPaused = paused();
    held_ = false;
    Changed(wasPaused);
}

void AppLifecycle::Changed(bool wasPaused) {
    const bool now = paused();
    if (now == wasPaused) return;
    for (const auto& observer : observers_) observer(now);
    if (now) {
        Log::Info(foreground_ ? "paused" : "in the background: paused");
        if (pauseListener_) {
            try {
                pauseListener_();
            } catch (const std::exception& e) {
                Log::Error(std::string("pause listener: ") + e.what());
            }
        }
    } else {
        Log::Info("playing again");
    }
}

void AppLifecycle::RequestBack() { ++backsPending_; }

void AppLifecycle::DeliverBack() {
    while (backsPending_ > 0) {
        --backsPending_;
        bool handled = false;
        try {
            handled = backHandler_ && backHandler_();
        } catch (const std::exception& e) {
            Log::Error(std::string("back handler: ") + e.what());
            handled = true;  // a failing handler must not throw the player out of the app
        }
        if (!handled) Leave();
    }
}

void AppLifecycle::Leave() {
    Log::Info("leaving the app");
    if (leave_) leave_();
}

void AppLifecycle::SetLeaveAction(std::function<void()> leave) { leave_ = std::move(leave); }
void AppLifecycle::SetPauseListener(std::function<void()> listener) { pauseListener_ = std::move(listener); }
void AppLifecycle::SetBackHandler(std::function<bool()> handler) { backHandler_ = std::move(handler); }

void AppLifecycle::AddObserver(std::function<void(bool paused)> observer) { observers_.push_back(std::move(observer)); }

void AppLifecycle::Reset() {
    if (paused())
        for (const auto& observer : observers_) observer(false);
    foreground_ = true;
    held_ = false;
    backsPending_ = 0;
    pauseListener_ = nullptr;
    backHandler_ = nullptr;
}

}  // namespace Skyvane::Engine
