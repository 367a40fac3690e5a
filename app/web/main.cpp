// skyvane (web): the game in the browser. web/index.html loads game.js; main sets up the same game as the desktop
// program with the browser's back ends (canvas, localStorage, vibration, console) and hands Runtime::Frame to the
// browser's animation-frame loop with the real frame time.
#include <emscripten/console.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/web/DevHook.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/FatalError.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/web/LocalStoragePreferenceStore.hpp"
#include "engine/platform/web/WebAnalyticsOutput.hpp"
#include "engine/platform/web/WebAudio.hpp"
#include "engine/platform/web/WebHaptics.hpp"
#include "engine/platform/web/WebPlatform.hpp"
#include "engine/prefs/Preferences.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/sdk/Haptics.hpp"
#include "game/GameSetup.hpp"

// Browser calls, at file scope: EM_JS functions have C linkage.
EM_JS(void, skyvane_page_first_frame, (), {
    if (window.skyvanePage && window.skyvanePage.firstFrame) window.skyvanePage.firstFrame();
});

EM_JS(void, skyvane_page_fatal, (const char* text), {
    var message = UTF8ToString(text);
    if (window.skyvanePage && window.skyvanePage.showMessage) window.skyvanePage.showMessage(message);
});

using namespace Skyvane;
using namespace Skyvane::Engine;

namespace {

// Every key the game stores lies under this prefix in localStorage.
constexpr const char* PreferencePrefix = "skyvane.";
// Frame steps outside this range are held to it: a stalled tab must not throw birds through walls.
constexpr double MinFrameSeconds = 1.0 / 240.0;
constexpr double MaxFrameSeconds = 0.1;

std::unique_ptr<WebPlatform> platform;
double lastFrameMs = 0.0;
long long framesShown = 0;

void LogToConsole(Log::Level level, const std::string& message) {
    switch (level) {
        case Log::Level::Info: emscripten_console_log(message.c_str()); break;
        case Log::Level::Warning: emscripten_console_warn(message.c_str()); break;
        case Log::Level::Error: emscripten_console_error(message.c_str()); break;
    }
}

// A scene that cannot be loaded says so on the page, not only in the console.
void InstallSceneLoadMessage() {
    SceneManager::Instance().SetSceneLoader([](const std::string& name) {
        try {
            SceneLoader::LoadSceneFile("scenes/" + name + ".json");
        } catch (const std::exception& e) {
            skyvane_page_fatal(e.what());
            throw;
        }
    });
}

void Frame() {
    double now = emscripten_get_now();
    double seconds = std::clamp((now - lastFrameMs) / 1000.0, MinFrameSeconds, MaxFrameSeconds);
    lastFrameMs = now;
    Runtime::Instance().Frame(static_cast<float>(seconds));
    if (const auto& fatal = FatalError::Raised()) {
        // Content the game cannot run: the page says so, and the game stops rather than sit on a frozen screen.
        skyvane_page_fatal(fatal->c_str());
        emscripten_cancel_main_loop();
        return;
    }
    WebAudio::Update();
    ++framesShown;
    if (framesShown == 1) skyvane_page_first_frame();
    // The sounds are synthesised once the first picture is up, not before it, and before the first tap wants one.
    if (framesShown == 2) Audio::Bank();
}

}  // namespace

int main() {
    Log::SetSink(LogToConsole);
    Assets::SetRoot("/assets");
    Preferences::SetStore(std::make_unique<LocalStoragePreferenceStore>(PreferencePrefix));
    WebAnalyticsOutput::Install();
    Haptics::Set(std::make_unique<WebHaptics>());
    InstallDevHook();

    try {
        WebPlatformOptions options;
        // A phone whose GPU cannot keep up draws the scene with fewer pixels rather than running slow.
        options.renderer.dynamicResolution = true;
        platform = std::make_unique<WebPlatform>(options);
    } catch (const std::exception& e) {
        Log::Error(std::string("cannot start the game: ") + e.what());
        skyvane_page_fatal(e.what());
        return 1;
    }
    Runtime::Instance().SetPlatform(platform.get());
    InstallGame();
    InstallSceneLoadMessage();
    try {
        SceneLoader::LoadSceneFile(std::string("scenes/") + BootSceneName + ".json");
    } catch (const std::exception& e) {
        Log::Error(e.what());
        skyvane_page_fatal(e.what());
        return 1;
    }
    lastFrameMs = emscripten_get_now();
    // The browser calls Frame once per display refresh; main returns to it and never comes back.
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
