// WebPlatform: the browser back end: a WebGL 2 context on the page's canvas (filling the screen, following resizes
// and the device pixel ratio), touch, mouse and key events into Input, the app's pause and Back (AppLifecycle:
// hidden page, lost focus, history back, Esc, and window.skyvaneHost for a hosting app), links.
// Make one after the page has its canvas, hand it to Runtime::SetPlatform, call Runtime::Frame from the browser's loop.
#pragma once
#include <memory>
#include <string>

#include "engine/platform/web/WebInput.hpp"
#include "engine/render/gl/GlRenderer.hpp"
#include "engine/runtime/Platform.hpp"

namespace Skyvane::Engine {

struct WebPlatformOptions {
    std::string canvas = "#canvas";  // CSS selector of the canvas the game draws in
    // Drawing pixels per CSS pixel at most: phones report up to 4, which costs fill rate and shows little.
    double maxPixelRatio = 2.0;
    bool antialias = true;
    Gl::GlRenderer::Options renderer;
};

class WebPlatform : public Platform {
public:
    // Creates the WebGL 2 context and the renderer; std::runtime_error when the browser offers no WebGL 2,
    // Gl::GlError when a shader does not compile.
    explicit WebPlatform(WebPlatformOptions options = {});
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Follows the canvas size, then hands this frame's events (queued by the browser's callbacks) to Input.
    bool PollEvents() override;
    // The browser shows the frame when the animation-frame callback returns; nothing to do.
    void Present() override {}
    Renderer* renderer() override;
    // Opens an http or https link in a new tab (window.open); other schemes are refused.
    void OpenURL(const std::string& url) override { OpenLink(url); }
    // False while the page is in the background (hidden, unfocused, paused by its host) or the WebGL context is lost.
    bool running() const override { return !_background && !_contextLost; }

    static bool OpenLink(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);

    int width() const { return _pixelWidth; }
    int height() const { return _pixelHeight; }
    double pixelRatio() const { return _pixelRatio; }

    // Browser callbacks (html5.h) call these; public so the C callbacks reach them.
    WebInput& input() { return _input; }
    void SetForeground(bool foreground);
    static WebPlatform* Current();
    void ContextLost();

private:
    void UpdateSize();
    WebPlatformOptions _options;
    long _context = 0;
    std::unique_ptr<Gl::GlRenderer> _renderer;
    WebInput _input{fingers()};
    double _cssWidth = 0.0, _cssHeight = 0.0, _pixelRatio = 1.0;
    int _pixelWidth = 0, _pixelHeight = 0;
    bool _background = false;
    bool _contextLost = false;
};

}  // namespace Skyvane::Engine
