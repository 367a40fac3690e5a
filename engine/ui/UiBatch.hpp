// UiBatch: appends textured, coloured quads to a UiDrawList, merging runs that share a texture into one command.
// Widgets draw through it: batch.AddRect(texture, rect, uv, colour); rounded panels use AddNineSlice.
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiGeometry.hpp"

namespace Skyvane::Engine {

class UiBatch {
public:
    explicit UiBatch(UiDrawList& list) : _list(list) {}

    // uv = (u0, v0, u1, v1) with (u0, v0) at the picture's top-left; colours fade from bottom to top edge.
    void AddRect(int texture, const ScreenRect& rect, glm::vec4 uv, glm::vec4 bottomColor, glm::vec4 topColor);
    void AddRect(int texture, const ScreenRect& rect, glm::vec4 uv, glm::vec4 color) { AddRect(texture, rect, uv, color, color); }
    // Nine pieces: corners keep their size, edges stretch one way, the middle both. border = (left, bottom, right, top)
    // in screen pixels; uvBorder the same edges as fractions of the uv rectangle's width and height.
    void AddNineSlice(int texture, const ScreenRect& rect, glm::vec4 uv, glm::vec4 border, glm::vec4 uvBorder,
                      glm::vec4 bottomColor, glm::vec4 topColor);

    UiDrawList& list() { return _list; }

private:
    void Reserve(int texture, uint32_t indexCount);
    UiDrawList& _list;
};

}  // namespace Skyvane::Engine
