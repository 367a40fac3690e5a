#include "engine/platform/web/WebPlatform.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/scene/AppLifecycle.hpp"
#include "engine/scene/Input.hpp"

// Browser calls, at file scope: EM_JS functions have C linkage.
EM_JS(int, skyvane_canvas_rect, (const char* selector, double* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return 0;
    var r = canvas.getBoundingClientRect();
    HEAPF64[out >> 3] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    return 1;
});

// The safe area's insets in CSS pixels (top, right, bottom, left), read from the page's #safe-area probe, whose
// padding is env(safe-area-inset-*): notches and rounded corners of a phone showing the game edge to edge.
EM_JS(void, skyvane_safe_insets, (double* out), {
    var probe = document.getElementById('safe-area');
    var style = probe ? getComputedStyle(probe) : null;
    var read = function(side) { return style ? parseFloat(style['padding' + side]) || 0 : 0; };
    HEAPF64[out >> 3] = read('Top');
    HEAPF64[(out >> 3) + 1] = read('Right');
    HEAPF64[(out >> 3) + 2] = read('Bottom');
    HEAPF64[(out >> 3) + 3] = read('Left');
});

EM_JS(int, skyvane_open_url, (const char* text), {
    try {
        var url = new URL(UTF8ToString(text));
        if (url.protocol !== 'http:' && url.protocol !== 'https:') return 0;
        window.open(url.href, '_blank', 'noopener');
        return 1;
    } catch (e) {
        return 0;
    }
});

// Leaving, coming back and Back, as the browser and a hosting app report them. The game is in the foreground while
// the page is visible, the window has the focus and no host has paused it. Back is the history's back (the game
// keeps one entry of its own on top, added after the player's first touch so the browser honours it), Esc, or a
// host's skyvaneHost.back(). window.skyvaneHost is the hosting app's way in: back(), pause(), resume(); a pause
// asked for before the game ran (page.js keeps it) holds from the start.
EM_JS(void, skyvane_lifecycle_install, (), {
    var early = window.skyvaneHost || {};
    var state = {focused: true, hostPaused: !!early.pausedBeforeStart, armed: false, leaving: false};
    function report() {
        var foreground = !document.hidden && state.focused && !state.hostPaused;
        Module['_skyvane_set_foreground'](foreground ? 1 : 0);
    }
    function arm() {
        if (state.armed || state.leaving) return;
        try {
            history.pushState({skyvane: 'game'}, '');
            state.armed = true;
        } catch (e) {}
    }
    function touched() {
        // A touch means the player is here, whatever focus events said.
        if (!state.focused) { state.focused = true; report(); }
        arm();
    }
    window.addEventListener('blur', function () { state.focused = false; report(); });
    window.addEventListener('focus', function () { state.focused = true; report(); });
    document.addEventListener('visibilitychange', report);
    window.addEventListener('pagehide', report);
    window.addEventListener('pageshow', report);
    ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
        window.addEventListener(type, touched, {capture: true, passive: true});
    });
    window.addEventListener('popstate', function () {
        if (state.leaving) return;
        state.armed = false;
        Module['_skyvane_back']();
        // The game answers in its next frame: it either leaves, or stays and wants the next Back too.
        requestAnimationFrame(function () { requestAnimationFrame(arm); });
    });
    window.skyvaneLeave = function () {
        state.leaving = true;
        if (window.SkyvaneAndroid && typeof window.SkyvaneAndroid.exitApp === 'function') {
            window.SkyvaneAndroid.exitApp();
            state.leaving = false;
            return;
        }
        history.go(state.armed ? -2 : -1);
        state.armed = false;
        // Nothing before the game in this tab's history: stay, and catch the next Back again.
        setTimeout(function () { state.leaving = false; }, 1000);
    };
    window.skyvaneHost = {
        back: function () { Module['_skyvane_back'](); },
        pause: function () { state.hostPaused = true; report(); },
        resume: function () { state.hostPaused = false; state.focused = true; report(); }
    };
    report();
});

EM_JS(void, skyvane_leave, (), {
    if (window.skyvaneLeave) window.skyvaneLeave();
});

extern "C" {
// Called by the page's lifecycle code above.
EMSCRIPTEN_KEEPALIVE void skyvane_set_foreground(int foreground) {
    if (Skyvane::Engine::WebPlatform* platform = Skyvane::Engine::WebPlatform::Current()) platform->SetForeground(foreground != 0);
}
EMSCRIPTEN_KEEPALIVE void skyvane_back() { Skyvane::Engine::AppLifecycle::RequestBack(); }
}

EM_JS(void, skyvane_page_message, (const char* text), {
    var message = UTF8ToString(text);
    if (window.skyvanePage && window.skyvanePage.showMessage) window.skyvanePage.showMessage(message);
});

namespace Skyvane::Engine {
namespace {

// Browser events arrive between frames, but Input takes events only after the frame has begun (Input::BeginFrame
// drops ended touches), so the callbacks queue them and PollEvents replays them in order.
struct QueuedEvent {
    enum class Kind { Down, Move, Up, Cancel, Hover, Key, ReleaseAll };
    explicit QueuedEvent(Kind k) : kind(k) {}
    Kind kind;
    long source = 0;
    double x = 0.0, y = 0.0;
    std::string key, code;
    bool down = false, repeat = false;
};
std::vector<QueuedEvent> queue;
WebPlatform* current = nullptr;
double canvasLeft = 0.0, canvasTop = 0.0;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    QueuedEvent::Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? QueuedEvent::Kind::Down
                             : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? QueuedEvent::Kind::Move
                             : type == EMSCRIPTEN_EVENT_TOUCHEND  ? QueuedEvent::Kind::Up
                                                                  : QueuedEvent::Kind::Cancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        QueuedEvent q(kind);
        q.source = t.identifier;
        q.x = static_cast<double>(t.targetX);
        q.y = static_cast<double>(t.targetY);
        queue.push_back(std::move(q));
    }
    // Handled: no scrolling, zooming or emulated mouse events after a touch. A cancel cannot be prevented, and
    // asking to makes the browser complain.
    return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    QueuedEvent q(QueuedEvent::Kind::Move);
    q.source = WebInput::MouseSource;
    q.x = static_cast<double>(e->clientX) - canvasLeft;
    q.y = static_cast<double>(e->clientY) - canvasTop;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) q.kind = QueuedEvent::Kind::Down;
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP) q.kind = QueuedEvent::Kind::Up;
    else if (!(e->buttons & 1)) q.kind = QueuedEvent::Kind::Hover;
    queue.push_back(std::move(q));
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    QueuedEvent q(QueuedEvent::Kind::Key);
    q.key = e->key;
    q.code = e->code;
    q.down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    q.repeat = e->repeat != 0;
    std::string name = WebInput::KeyName(q.key, q.code);
    if (name == "escape" && q.down && !q.repeat) AppLifecycle::RequestBack();
    queue.push_back(std::move(q));
    // Keep the page from scrolling on the keys the game plays with.
    return name == "space" || name == "up" || name == "down" || name == "left" || name == "right";
}

EM_BOOL OnContextLost(int, const void*, void*) {
    if (current) current->ContextLost();
    return EM_TRUE;
}

}  // namespace

WebPlatform::WebPlatform(WebPlatformOptions options) : _options(std::move(options)) {
    const char* canvas = _options.canvas.c_str();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = _options.antialias ? EM_TRUE : EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    _context = emscripten_webgl_create_context(canvas, &attributes);
    if (_context <= 0)
        throw std::runtime_error("Skyvane draws with WebGL 2, which this browser or device does not offer (no context on " +
                                 _options.canvas + ").");
    emscripten_webgl_make_context_current(_context);
    UpdateSize();
    try {
        _renderer = std::make_unique<Gl::GlRenderer>(_options.renderer);
    } catch (...) {
        emscripten_webgl_destroy_context(_context);
        throw;
    }
    current = this;
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, OnTouch);
    // A press starts on the canvas; moves and the release are followed on the whole window, so a drag that
    // leaves the canvas still ends.
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_webglcontextlost_callback(canvas, nullptr, EM_TRUE,
                                             reinterpret_cast<em_webgl_context_callback>(OnContextLost));
    AppLifecycle::SetLeaveAction([] { skyvane_leave(); });
    skyvane_lifecycle_install();
    Log::Info("canvas " + std::to_string(_pixelWidth) + "x" + std::to_string(_pixelHeight) + ", " + _renderer->name());
}

WebPlatform::~WebPlatform() {
    const char* canvas = _options.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_webglcontextlost_callback(canvas, nullptr, EM_TRUE, nullptr);
    if (current == this) current = nullptr;
    AppLifecycle::SetLeaveAction(nullptr);
    queue.clear();
    _renderer.reset();
    if (_context > 0) emscripten_webgl_destroy_context(_context);
}

Renderer* WebPlatform::renderer() { return _contextLost ? nullptr : _renderer.get(); }

void WebPlatform::UpdateSize() {
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_element_css_size(_options.canvas.c_str(), &cssWidth, &cssHeight);
    cssWidth = std::max(cssWidth, 1.0);
    cssHeight = std::max(cssHeight, 1.0);
    double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 0.5, std::max(_options.maxPixelRatio, 0.5));
    if (cssWidth == _cssWidth && cssHeight == _cssHeight && ratio == _pixelRatio && _pixelWidth > 0) return;
    _cssWidth = cssWidth;
    _cssHeight = cssHeight;
    _pixelRatio = ratio;
    _pixelWidth = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    _pixelHeight = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    emscripten_set_canvas_element_size(_options.canvas.c_str(), _pixelWidth, _pixelHeight);
    double rect[2] = {0.0, 0.0};
    if (skyvane_canvas_rect(_options.canvas.c_str(), rect)) {
        canvasLeft = rect[0];
        canvasTop = rect[1];
    }
    _input.SetSizes(_cssWidth, _cssHeight, _pixelWidth, _pixelHeight);
    Display::SetSize(_pixelWidth, _pixelHeight);
    // Insets change with the screen's shape (a turn, a fold), which comes with a size change.
    double insets[4] = {0.0, 0.0, 0.0, 0.0};
    skyvane_safe_insets(insets);
    const double toPixels = static_cast<double>(_pixelWidth) / _cssWidth;
    Display::SetSafeInsets({static_cast<float>(insets[3] * toPixels), static_cast<float>(insets[2] * toPixels),
                            static_cast<float>(insets[1] * toPixels), static_cast<float>(insets[0] * toPixels)});
}

bool WebPlatform::PollEvents() {
    UpdateSize();
    std::vector<QueuedEvent> events;
    events.swap(queue);
    for (const QueuedEvent& e : events) {
        if (_background && e.kind != QueuedEvent::Kind::ReleaseAll) continue;
        switch (e.kind) {
            case QueuedEvent::Kind::Down: _input.PointerDown(e.source, e.x, e.y); break;
            case QueuedEvent::Kind::Move: _input.PointerMove(e.source, e.x, e.y); break;
            case QueuedEvent::Kind::Up: _input.PointerUp(e.source, e.x, e.y, false); break;
            case QueuedEvent::Kind::Cancel: _input.PointerUp(e.source, e.x, e.y, true); break;
            case QueuedEvent::Kind::Hover: _input.MouseHover(e.x, e.y); break;
            case QueuedEvent::Kind::Key: _input.Key(e.key, e.code, e.down, e.repeat); break;
            case QueuedEvent::Kind::ReleaseAll: _input.ReleaseAll(); break;
        }
    }
    _input.EndEvents();
    return true;
}

WebPlatform* WebPlatform::Current() { return current; }

void WebPlatform::SetForeground(bool foreground) {
    if (foreground == !_background) return;
    _background = !foreground;
    // Nothing may stay pressed while the player is away.
    if (_background) queue.emplace_back(QueuedEvent::Kind::ReleaseAll);
    AppLifecycle::SetForeground(foreground);
}

void WebPlatform::ContextLost() {
    if (_contextLost) return;
    _contextLost = true;
    Log::Warn("the WebGL context was lost");
    skyvane_page_message("The graphics device was reset. Reload the page to go on playing.");
}

bool WebPlatform::IsOpenableUrl(const std::string& url) {
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    if (!scheme || url.size() <= lower.find("://") + 3) return false;
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool WebPlatform::OpenLink(const std::string& url) {
    if (!IsOpenableUrl(url) || !skyvane_open_url(url.c_str())) {
        Log::Warn("not opening \"" + url + "\": only http and https links are opened");
        return false;
    }
    return true;
}

}  // namespace Skyvane::Engine
