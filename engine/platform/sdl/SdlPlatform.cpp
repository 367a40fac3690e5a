/*
 * Builds the SDL video system, window, GL context and renderer in that order, and takes them down
 * in reverse. PollEvents drains the queue each frame: size changes go to UpdateSize, focus and
 * background changes to SetPaused, and the rest mostly to the input translator. The pause flag
 * ties these together, since it slows polling, drops input and tells AppLifecycle whether the app
 * is in front. Screenshots read the drawn frame back through the renderer at the stored drawable
 * size.
 */
#include "engine/platform/sdl/SdlPlatform.hpp"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/scene/AppLifecycle.hpp"
#include "engine/scene/Input.hpp"

namespace Skyvane::Engine {

// The destructor does not run when a constructor throws, so each failure below undoes by hand the
// steps that had already succeeded.
SdlPlatform::SdlPlatform(SdlPlatformOptions options) : _options(std::move(options)) {
    // A click is also a finger: the game reads fingers only, so mouse and touch screen act alike.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    // Touches therefore make mouse events too; SdlInput drops their motion by its
    // SDL_TOUCH_MOUSEID mark.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());

    // GL attributes only count if set before the window is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= _options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                               _options.height, flags);
    if (!_window) {
        // Copied before the clean-up, whose own SDL calls could replace the message.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open the window: " + error);
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot create an OpenGL ES 3.0 context: " + error);
    }
    SDL_GL_MakeCurrent(_window, _context);
    // Some drivers (software ones under a virtual display) refuse a swap interval; that only costs tearing.
    SDL_GL_SetSwapInterval(_options.vsync ? 1 : 0);
    try {
        _renderer = std::make_unique<Gl::GlRenderer>(_options.renderer);
    } catch (...) {
        SDL_GL_DeleteContext(_context);
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // Rethrown unchanged, so the caller still sees the renderer's own exception type.
        throw;
    }
    // Input and Display need real sizes before the first frame; no resize event has been handled
    // yet.
    UpdateSize();
    // Leaving the app (Back on the menu) closes the window as its close button does.
    AppLifecycle::SetLeaveAction([] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // SDL copies the event, so the local may go; the next PollEvents that reads it returns
        // false.
        SDL_PushEvent(&quit);
    });
    Log::Info("window " + std::to_string(_drawableWidth) + "x" + std::to_string(_drawableHeight) + ", " + _renderer->name());
}

SdlPlatform::~SdlPlatform() {
    AppLifecycle::SetLeaveAction(nullptr);
    // Must precede deleting the context: GL objects can only be released while it exists, and the
    // member's own destruction would come after this body.
    _renderer.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Renderer* SdlPlatform::renderer() { return _renderer.get(); }

void SdlPlatform::UpdateSize() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(_window, &dw, &dh);
    SDL_GetWindowSize(_window, &ww, &wh);
    _drawableWidth = std::max(dw, 1);
    _drawableHeight = std::max(dh, 1);
    _input.SetSizes(_drawableWidth, _drawableHeight, std::max(ww, 1), std::max(wh, 1));
    Display::SetSize(_drawableWidth, _drawableHeight);
}

bool SdlPlatform::PollEvents() {
    // With a null event the wait leaves what arrived in the queue, so the loop below still handles
    // it.
    if (_paused) SDL_WaitEventTimeout(nullptr, 100);
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // The loop goes on, so events queued behind the quit are still handled in this
                // call.
                running = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        // A window opened hidden may never gain focus, so pausing it here could
                        // leave it paused for good.
                        if (!_options.hidden) SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // One resize can send both events; the second UpdateSize just stores the same
                    // sizes again.
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateSize();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false);
                break;
            case SDL_KEYDOWN:
                // Window handling: F11 switches full screen; Esc (and a phone's back key) is the system's Back.
                // Every key still goes to the game.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!fullscreen());
                // Without the repeat check, holding the key would ask for Back over and over.
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat)
                    AppLifecycle::RequestBack();
                _input.Handle(e);
                break;
            default:
                // Key releases also come this way. While paused they are dropped, as SetPaused has
                // already ended whatever was held when the pause began.
                if (!_paused) _input.Handle(e);
                break;
        }
    }
    // Runs once the queue is empty, even when no event came, so the keyboard finger can move on
    // from its start.
    _input.EndEvents();
    return running;
}

void SdlPlatform::SetPaused(bool paused) {
    // Minimizing can report both a lost focus and a minimize; only a real change may release input
    // and notify AppLifecycle.
    if (paused == _paused) return;
    _paused = paused;
    // Nothing may stay pressed while the player is away; the game shows its paused state on return.
    if (paused) _input.ReleaseAll();
    AppLifecycle::SetForeground(!paused);
}

void SdlPlatform::Present() { SDL_GL_SwapWindow(_window); }

// The desktop flag contains the SDL_WINDOW_FULLSCREEN bit, so either kind of full screen gives
// true.
bool SdlPlatform::fullscreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlPlatform::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Refreshes the sizes at once instead of waiting for the resize event to be polled.
    UpdateSize();
}

bool SdlPlatform::IsOpenableUrl(const std::string& url) {
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    size_t hostStart = lower.find("://") + 3;
    if (!scheme || url.size() <= hostStart) return false;
    // No spaces or control characters: they could split the link into more than one argument.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool SdlPlatform::OpenLink(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        // A refusal is logged and returned as false, never thrown; OpenURL ignores the result.
        Log::Warn("not opening \"" + url + "\": only http and https links are opened");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warn("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::vector<uint8_t> SdlPlatform::ReadPixels() const {
    std::vector<uint8_t> pixels = _renderer->ReadPixels(_drawableWidth, _drawableHeight);
    // Alpha is every fourth byte, from index 3; left as drawn, it could make parts of the PNG
    // see-through.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool SdlPlatform::SaveScreenshot(const std::string& path) const {
    std::vector<uint8_t> pixels = ReadPixels();
    // The last argument is the row stride in bytes: 4 per pixel with no padding, so 1080 pixels
    // take 4320.
    if (!stbi_write_png(path.c_str(), _drawableWidth, _drawableHeight, 4, pixels.data(), _drawableWidth * 4)) {
        Log::Error("cannot write the screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace Skyvane::Engine
