/*
 * Puts the engine's process-wide state back to its defaults, one subsystem after another, so that
 * tests sharing a process do not see each other's leftovers. Scene objects go while the things
 * their teardown may call are still there, and the log sinks go last, so messages from the earlier
 * steps still reach them. The error watch set by the test main is not among the things reset here.
 */
#include "tests/support/EngineReset.hpp"

#include <memory>
#include <string>

#include "engine/assets/Assets.hpp"
#include "engine/audio/AudioVolume.hpp"
#include "engine/core/FatalError.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Services.hpp"
#include "engine/prefs/MemoryPreferenceStore.hpp"
#include "engine/prefs/Preferences.hpp"
#include "engine/render/MaterialLibrary.hpp"
#include "engine/render/MeshLibrary.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/AppLifecycle.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/sdk/Haptics.hpp"
#include "engine/sdk/Social.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiSprites.hpp"

namespace Skyvane::Engine::Testing {

void ResetEngine() {
    Runtime::Instance().SetPlatform(nullptr);
    // Objects first: their OnDestroy may still reach services, tweens and the clock.
    SceneManager::Instance().Clear();
    Services::Clear();
    Tweens::Clear();
    Time::Reset();
    AppLifecycle::Reset();
    Input::Reset();
    Display::SetSize(1080, 1920);  // the size the engine starts with
    Display::SetSafeInsets({});
    EventSystem::Reset();
    Analytics::Reset();
    FatalError::Clear();
    Social::SetService(nullptr);
    Haptics::Set(nullptr);
    AudioVolume::SetMaster(1.0f);
    Preferences::SetStore(std::make_unique<MemoryPreferenceStore>());
    Assets::SetRoot(std::string(SKYVANE_SOURCE_DIR) + "/assets");
    // Follows the root change, so nothing loaded under a test's own asset folder is served for the
    // repository's.
    Assets::ClearCache();
    MaterialLibrary::Clear();
    MeshLibrary::Clear();
    UiSprites::Clear();
    Log::SetSink({});
    Log::SetTraceSink({});
    Log::SetFrame(0);
}

}  // namespace Skyvane::Engine::Testing
