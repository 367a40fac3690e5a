// Gl: the OpenGL ES 3.0 / WebGL 2 header and the renderer's error type.
// Include this instead of the GL headers directly, so desktop (Mesa GLES) and web (Emscripten) builds agree.
#pragma once
#include <GLES3/gl3.h>

#include <stdexcept>
#include <string>

namespace Skyvane::Engine::Gl {

// A GL failure the game cannot draw past: a shader that does not compile or link (with the driver's log),
// an incomplete framebuffer.
class GlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The pending glGetError codes as text ("" when none), clearing them.
std::string TakeErrors();

}  // namespace Skyvane::Engine::Gl
