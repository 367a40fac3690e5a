// GlUiBatch: draws the UI toolkit's UiDrawList over the 3D scene, uploading UiTextures as their versions change.
// Draw(list, width, height) once a frame, after the scene; runs of commands with one texture become one draw call.
#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/gl/Gl.hpp"
#include "engine/render/gl/GlProgram.hpp"

namespace Skyvane::Engine {
struct UiDrawList;
}

namespace Skyvane::Engine::Gl {

class GlUiBatch {
public:
    explicit GlUiBatch(GlProgram& program);
    ~GlUiBatch();
    GlUiBatch(const GlUiBatch&) = delete;
    GlUiBatch& operator=(const GlUiBatch&) = delete;

    // Returns the number of draw calls made.
    int Draw(const UiDrawList& list, int width, int height);

private:
    GLuint Texture(int id);
    struct Uploaded {
        GLuint texture = 0;
        uint64_t version = 0;
    };
    GlProgram& _program;
    GLuint _vao = 0, _vertexBuffer = 0, _indexBuffer = 0;
    std::unordered_map<int, Uploaded> _textures;
    bool _warnedBadList = false;
};

}  // namespace Skyvane::Engine::Gl
