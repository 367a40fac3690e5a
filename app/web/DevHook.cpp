#include "app/web/DevHook.hpp"

#if SKYVANE_DEV_BUILD
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/ecs/World.hpp"
#include "engine/prefs/Preferences.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/AppLifecycle.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UiAudit.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/UiRect.hpp"
#include "game/core/Components.hpp"
#include "game/core/Game.hpp"
#include "game/ui/LoadingScreen.hpp"

// Browser calls, at file scope: EM_JS functions have C linkage.
EM_JS(void, skyvane_define_hook, (), {
    var text = function(pointer) { return pointer ? UTF8ToString(pointer) : null; };
    var withText = function(value, call) {
        var size = lengthBytesUTF8(value) + 1;
        var pointer = _malloc(size);
        stringToUTF8(value, pointer, size);
        try { return call(pointer); } finally { _free(pointer); }
    };
    var states = ["None", "BeforeFly", "Fly", "Dead", "FinishAnimation", "Win"];
    window.skyvane = {
        get state() { return Module._skyvane_dev_state(); },
        get stateName() { var s = Module._skyvane_dev_state(); return s < 0 ? null : (states[s] || String(s)); },
        // The simulated height of the player's bird; null while there is none.
        get birdHeight() { var h = Module._skyvane_dev_bird_height(); return isNaN(h) ? null : h; },
        // How far the player's bird has come along its path; null before it moves (on the perch, taking off).
        get birdProgress() { var d = Module._skyvane_dev_bird_progress(); return isNaN(d) ? null : d; },
        // The player's steering in the latest frame (-1 dive .. 1 climb, 0 let go); null while there is no bird.
        get birdInput() { var v = Module._skyvane_dev_bird_input(); return isNaN(v) ? null : v; },
        get scene() { return text(Module._skyvane_dev_scene()); },
        get frame() { return Module._skyvane_dev_frame(); },
        get errors() { return Module._skyvane_dev_errors(); },
        // The loading screen covers the view (shown and not fully faded out).
        get loadingVisible() { return Module._skyvane_dev_loading_visible() !== 0; },
        // The newest trace line of a type ("state", "quote", "scene", "analytics"), parsed; null if none yet.
        last: function(type) {
            var line = withText(String(type), function(p) { return text(Module._skyvane_dev_last_trace(p)); });
            return line ? JSON.parse(line) : null;
        },
        // The game is paused (in the background, or waiting for the player's tap on its paused state).
        get paused() { return Module._skyvane_dev_paused() !== 0; },
        // What the UI audit finds wrong with the screen as laid out now (see UiAudit): [] when it is sound.
        layoutProblems: function() { return JSON.parse(text(Module._skyvane_dev_layout_problems())); },
        // Every widget on screen: {path: "UI/MenuScreen/BottomBar/OptionButton", x, y, width, height} in CSS
        // pixels from the page's top-left, in drawing order.
        widgets: function() { return JSON.parse(text(Module._skyvane_dev_widgets())); },
        // Opens a link the way the game's links do; false when refused.
        openURL: function(url) {
            return withText(String(url), function(p) { return Module._skyvane_dev_open_url(p) !== 0; });
        },
        // Where a tap lands on the named UI object: its centre in CSS pixels of the page; null when not on screen.
        placeOf: function(name) {
            var at = withText(String(name), function(p) { return text(Module._skyvane_dev_place_of(p)); });
            if (!at) return null;
            var f = JSON.parse(at), r = document.getElementById('canvas').getBoundingClientRect();
            return { x: r.left + f[0] * r.width, y: r.top + f[1] * r.height };
        },
        // A preference as the game reads it; null when missing.
        pref: function(key) {
            var value = withText(String(key), function(p) { return text(Module._skyvane_dev_pref(p)); });
            return value === null ? null : JSON.parse(value);
        }
    };
});

using namespace Skyvane::Engine;

namespace {

std::map<std::string, std::string>& lastTraces() {
    static std::map<std::string, std::string> lines;
    return lines;
}
std::string answer;  // the text the last string query returned; valid until the next one

Skyvane::Game* CurrentGame() { return SceneManager::Instance().FindObjectOfType<Skyvane::Game>(); }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int skyvane_dev_state() {
    Skyvane::Game* game = CurrentGame();
    if (!game || !game->GameData) return -1;
    return static_cast<int>(game->GameData->State);
}

EMSCRIPTEN_KEEPALIVE float skyvane_dev_bird_height() {
    Skyvane::Game* game = CurrentGame();
    Ecs::World* world = game ? game->world() : nullptr;
    if (!world) return NAN;
    auto& birds = world->GetFilter<Ecs::World::Include<Skyvane::PlayerBird, Skyvane::Position>>();
    Ecs::Entity bird = birds.First();
    if (!world->IsAlive(bird)) return NAN;
    return world->Get<Skyvane::Position>(bird).y;
}

EMSCRIPTEN_KEEPALIVE float skyvane_dev_bird_progress() {
    Skyvane::Game* game = CurrentGame();
    Ecs::World* world = game ? game->world() : nullptr;
    if (!world) return NAN;
    auto& birds = world->GetFilter<Ecs::World::Include<Skyvane::PlayerBird, Skyvane::CurrentRelativePosition>>();
    Ecs::Entity bird = birds.First();
    if (!world->IsAlive(bird)) return NAN;
    return world->Get<Skyvane::CurrentRelativePosition>(bird).DistanceFromStart;
}

EMSCRIPTEN_KEEPALIVE float skyvane_dev_bird_input() {
    Skyvane::Game* game = CurrentGame();
    Ecs::World* world = game ? game->world() : nullptr;
    if (!world) return NAN;
    auto& birds = world->GetFilter<Ecs::World::Include<Skyvane::PlayerBird, Skyvane::MoveInput>>();
    Ecs::Entity bird = birds.First();
    if (!world->IsAlive(bird)) return NAN;
    return world->Get<Skyvane::MoveInput>(bird).value;
}

EMSCRIPTEN_KEEPALIVE const char* skyvane_dev_scene() {
    answer = SceneManager::Instance().activeSceneName();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE double skyvane_dev_frame() { return static_cast<double>(Time::frameCount()); }

EMSCRIPTEN_KEEPALIVE int skyvane_dev_errors() { return Log::ErrorCount(); }

EMSCRIPTEN_KEEPALIVE int skyvane_dev_loading_visible() {
    for (Skyvane::LoadingScreen* screen : SceneManager::Instance().FindObjectsOfType<Skyvane::LoadingScreen>()) {
        if (CanvasGroup::EffectOn(screen->gameObject()).alpha > 0.0f) return 1;
    }
    return 0;
}

EMSCRIPTEN_KEEPALIVE const char* skyvane_dev_last_trace(const char* type) {
    auto it = lastTraces().find(type);
    if (it == lastTraces().end()) return nullptr;
    answer = it->second;
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* skyvane_dev_pref(const char* key) {
    PreferenceStore& store = Preferences::Store();
    if (!store.HasKey(key)) return nullptr;
    // An int and a string are told apart by asking for each with two different defaults.
    int a = store.GetInt(key, 0), b = store.GetInt(key, 1);
    answer = a == b ? nlohmann::json(a).dump() : nlohmann::json(store.GetString(key)).dump();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* skyvane_dev_place_of(const char* name) {
    GameObject* object = SceneManager::Instance().Find(name);
    UiRect* rect = object && object->activeInHierarchy() ? object->GetComponent<UiRect>() : nullptr;
    if (!rect) return nullptr;
    UiLayout::Refresh();
    // Fractions of the canvas from its top-left, as the page measures it.
    const glm::vec2 centre = rect->screenRect().center();
    answer = nlohmann::json::array({centre.x / static_cast<float>(Display::width()),
                                    1.0f - centre.y / static_cast<float>(Display::height())}).dump();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int skyvane_dev_paused() { return AppLifecycle::paused() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const char* skyvane_dev_layout_problems() {
    answer = nlohmann::json(UiAudit::Check()).dump();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* skyvane_dev_widgets() {
    // Canvas pixels (origin bottom-left) to the page's CSS pixels (origin top-left).
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double toCss = Display::width() > 0 ? cssWidth / Display::width() : 1.0;
    std::map<const GameObject*, std::string> paths;
    nlohmann::json list = nlohmann::json::array();
    UiLayout::WalkAll([&](const UiNode& node) {
        std::string path = node.object->name();
        if (const Transform* parent = node.object->transform().parent()) {
            auto found = paths.find(&parent->gameObject());
            if (found != paths.end()) path = found->second + "/" + path;
        }
        paths[node.object] = path;
        const ScreenRect r = node.frame.screen();
        list.push_back({{"path", path}, {"x", r.min.x * toCss}, {"y", (Display::height() - r.max.y) * toCss},
                        {"width", r.width() * toCss}, {"height", r.height() * toCss}});
    });
    answer = list.dump();
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int skyvane_dev_open_url(const char* url) { return Runtime::OpenURL(url) ? 1 : 0; }

}  // extern "C"

namespace Skyvane {

void InstallDevHook() {
    Log::SetTraceSink([](const nlohmann::ordered_json& line) {
        if (line.contains("type") && line["type"].is_string()) lastTraces()[line["type"].get<std::string>()] = line.dump();
    });
    skyvane_define_hook();
}

}  // namespace Skyvane

#else

namespace Skyvane {
void InstallDevHook() {}
}  // namespace Skyvane

#endif
