// Runtime: the one Frame() every back end calls: input, physics, Start/Update, routines and tweens,
// cameras, UI, render, end of frame. Engine modules plug into its phases with AddHook.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Platform.hpp"

namespace Skyvane::Engine {

class Runtime {
public:
    enum class Phase {
        Physics,      // after input: step the world, deliver contacts
        BeforeUpdate, // UI events (taps on buttons) before components update
        LateUpdate,   // after routines and tweens: cameras follow, UI layout
        Render,       // draw 3D then UI
        EndOfFrame,   // after deferred destroys and scene loads
    };
    using Hook = std::function<void(float dt)>;

    static Runtime& Instance();

    void SetPlatform(Platform* platform) { platform_ = platform; }
    Platform* platform() const { return platform_; }
    // Adds a hook to a phase; hooks of one phase run in the order they were added.
    void AddHook(Phase phase, std::string name, Hook hook);
    void ClearHooks();

    // One frame with this game-time step. False when the platform asked to quit.
    bool Frame(float dt);

    // Opens a link through the platform if it is an http or https address; others are logged and refused.
    static bool OpenURL(const std::string& url);

private:
    struct NamedHook {
        Phase phase;
        std::string name;
        Hook hook;
    };
    void RunHooks(Phase phase, float dt);
    Platform* platform_ = nullptr;
    std::vector<NamedHook> hooks_;
};

}  // namespace Skyvane::Engine
