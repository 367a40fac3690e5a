// SdlPlatform: the desktop window: an SDL2 window with a GLES 3.0 context, its events fed into Input,
// the GL renderer, presenting, screenshots and opening links. Hand it to Runtime::SetPlatform; Runtime::Frame polls it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlInput.hpp"
#include "engine/render/gl/GlRenderer.hpp"
#include "engine/runtime/Platform.hpp"

struct SDL_Window;

namespace Skyvane::Engine {

struct SdlPlatformOptions {
    std::string title = "Skyvane";
    int width = 540;                // window size in screen points (portrait)
    int height = 960;
    bool fullscreen = false;        // desktop-sized full screen
    bool hidden = false;            // no window on screen (tests still render into it)
    bool vsync = true;
    Gl::GlRenderer::Options renderer;
};

class SdlPlatform : public Platform {
public:
    // Opens the window and the GL context; std::runtime_error with SDL's message when it cannot
    // (no display, no GLES 3.0), Gl::GlError when a shader does not compile.
    explicit SdlPlatform(SdlPlatformOptions options = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Handles every pending event into Input (the frame loop has called Input::BeginFrame). False once the
    // window is asked to close. While paused (focus lost) it waits up to 0.1 s for an event, so a hidden game does not spin.
    bool PollEvents() override;
    // Shows the rendered frame.
    void Present() override;
    Renderer* renderer() override;
    // Opens an http or https link in the user's browser; other schemes are refused.
    void OpenURL(const std::string& url) override { OpenLink(url); }
    // False while paused.
    bool running() const override { return !_paused; }

    Gl::GlRenderer& glRenderer() { return *_renderer; }

    // Drawable size in pixels (what Display reports and the renderer draws).
    int width() const { return _drawableWidth; }
    int height() const { return _drawableHeight; }
    // True while the window does not have the focus or the app is in the background.
    bool paused() const { return _paused; }
    bool fullscreen() const;
    void SetFullscreen(bool on);

    // Opens an http or https link in the user's browser; other schemes are refused. True when handed over.
    static bool OpenLink(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);

    // Writes the last rendered frame as a PNG (call after rendering, before Present). False with a log
    // message when the file cannot be written.
    bool SaveScreenshot(const std::string& path) const;
    // The last rendered frame, RGBA8 rows top-down, alpha forced opaque.
    std::vector<uint8_t> ReadPixels() const;

    SDL_Window* window() const { return _window; }

private:
    void UpdateSize();
    void SetPaused(bool paused);
    SdlPlatformOptions _options;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<Gl::GlRenderer> _renderer;
    SdlInput _input{fingers()};
    int _drawableWidth = 0, _drawableHeight = 0;
    bool _paused = false;
};

}  // namespace Skyvane::Engine
