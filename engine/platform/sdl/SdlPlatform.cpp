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

SdlPlatform::SdlPlatform(SdlPlatformOptions options) : options_(std::move(options)) {
    // A click is also a finger: the game reads fingers only, so mouse and touch screen act alike.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, flags);
    if (!window_) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open the window: " + error);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot create an OpenGL ES 3.0 context: " + error);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Some drivers (software ones under a virtual display) refuse a swap interval; that only costs tearing.
    SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0);
    try {
        renderer_ = std::make_unique<Gl::GlRenderer>(options_.renderer);
    } catch (...) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
    UpdateSize();
    // Leaving the app (Back on the menu) closes the window as its close button does.
    AppLifecycle::SetLeaveAction([] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    Log::Info("window " + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) + ", " + renderer_->name());
}

SdlPlatform::~SdlPlatform() {
    AppLifecycle::SetLeaveAction(nullptr);
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Renderer* SdlPlatform::renderer() { return renderer_.get(); }

void SdlPlatform::UpdateSize() {
    int dw = 0, dh = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    SDL_GetWindowSize(window_, &ww, &wh);
    drawableWidth_ = std::max(dw, 1);
    drawableHeight_ = std::max(dh, 1);
    input_.SetSizes(drawableWidth_, drawableHeight_, std::max(ww, 1), std::max(wh, 1));
    Display::SetSize(drawableWidth_, drawableHeight_);
}

bool SdlPlatform::PollEvents() {
    if (paused_) SDL_WaitEventTimeout(nullptr, 100);
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        if (!options_.hidden) SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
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
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat)
                    AppLifecycle::RequestBack();
                input_.Handle(e);
                break;
            default:
                if (!paused_) input_.Handle(e);
                break;
        }
    }
    input_.EndEvents();
    return running;
}

void SdlPlatform::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // Nothing may stay pressed while the player is away; the game shows its paused state on return.
    if (paused) input_.ReleaseAll();
    AppLifecycle::SetForeground(!paused);
}

void SdlPlatform::Present() { SDL_GL_SwapWindow(window_); }

bool SdlPlatform::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlPlatform::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
    std::vector<uint8_t> pixels = renderer_->ReadPixels(drawableWidth_, drawableHeight_);
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool SdlPlatform::SaveScreenshot(const std::string& path) const {
    std::vector<uint8_t> pixels = ReadPixels();
    if (!stbi_write_png(path.c_str(), drawableWidth_, drawableHeight_, 4, pixels.data(), drawableWidth_ * 4)) {
        Log::Error("cannot write the screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace Skyvane::Engine
