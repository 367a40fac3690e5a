// UiDrawList: the triangles the UI toolkit hands to a renderer each frame, in screen pixels, origin bottom-left.
// Fill it with UiRenderer::Build; draw each command's index range with the command's UiTextures id (0 = plain white).
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Skyvane::Engine {

// One corner of a UI triangle: screen position (pixels, y up), texture coordinate, straight (not premultiplied) RGBA colour, multiplied with the texture.
struct UiVertex {
    glm::vec2 pos;
    glm::vec2 uv;
    glm::vec4 color;
};

// A run of indices drawn with one texture (an id of UiTextures; 0 = plain white).
struct UiDrawCommand {
    int texture;
    uint32_t firstIndex, indexCount;
};

// Everything the UI draws in one frame, back to front.
struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
};

} // namespace Skyvane::Engine
