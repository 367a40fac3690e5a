/*
 * Builds textured quads into the shared draw list, where every rectangle becomes four vertices and
 * six indices. AddRect drops what would not show, has Reserve open or extend a draw command, then
 * appends the geometry that command covers. AddNineSlice cuts a panel into a grid and sends each
 * piece through AddRect, so a whole panel normally costs one command.
 */
#include "engine/ui/UiBatch.hpp"

#include <algorithm>

namespace Skyvane::Engine {

void UiBatch::Reserve(int texture, uint32_t indexCount) {
    auto& commands = _list.commands;
    // Extends the last command only if its range ends where the new indices begin: with firstIndex
    // 0 and indexCount 6, the list must hold 6 indices, and the count becomes 12. Looking no
    // further back keeps the drawing order.
    if (!commands.empty() && commands.back().texture == texture &&
        commands.back().firstIndex + commands.back().indexCount == _list.indices.size()) {
        commands.back().indexCount += indexCount;
        return;
    }
    commands.push_back({texture, static_cast<uint32_t>(_list.indices.size()), indexCount});
}

void UiBatch::AddRect(int texture, const ScreenRect& rect, glm::vec4 uv, glm::vec4 bottomColor, glm::vec4 topColor) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    if (bottomColor.a <= 0 && topColor.a <= 0) return;
    // Has to run before the indices are pushed, because it takes the current index count as the
    // start of the range.
    Reserve(texture, 6);
    const auto base = static_cast<uint32_t>(_list.vertices.size());
    _list.vertices.push_back({{rect.min.x, rect.min.y}, {uv.x, uv.w}, bottomColor});
    _list.vertices.push_back({{rect.max.x, rect.min.y}, {uv.z, uv.w}, bottomColor});
    _list.vertices.push_back({{rect.max.x, rect.max.y}, {uv.z, uv.y}, topColor});
    _list.vertices.push_back({{rect.min.x, rect.max.y}, {uv.x, uv.y}, topColor});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) _list.indices.push_back(base + i);
}

void UiBatch::AddNineSlice(int texture, const ScreenRect& rect, glm::vec4 uv, glm::vec4 border, glm::vec4 uvBorder,
                           glm::vec4 bottomColor, glm::vec4 topColor) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    // Borders larger than the rectangle shrink evenly so opposite corners meet.
    float sx = std::min(1.0f, rect.width() / std::max(border.x + border.z, 1e-6f));
    float sy = std::min(1.0f, rect.height() / std::max(border.y + border.w, 1e-6f));
    // For width 10 and side borders 8 and 12, sx is 0.5 and they become 4 and 6; the middle column
    // is then empty and AddRect skips it.
    border *= glm::vec4(sx, sy, sx, sy);
    const float xs[4] = {rect.min.x, rect.min.x + border.x, rect.max.x - border.z, rect.max.x};
    const float ys[4] = {rect.min.y, rect.min.y + border.y, rect.max.y - border.w, rect.max.y};
    const float du = uv.z - uv.x, dv = uv.w - uv.y;
    // Texture v runs top-down, screen y bottom-up.
    const float us[4] = {uv.x, uv.x + du * uvBorder.x, uv.z - du * uvBorder.z, uv.z};
    const float vs[4] = {uv.w, uv.w - dv * uvBorder.y, uv.y + dv * uvBorder.w, uv.y};
    auto colorAt = [&](float y) {
        // Colours are sampled at the row edges, so the fade runs unbroken over the whole panel
        // instead of restarting in each row.
        float t = (y - rect.min.y) / rect.height();
        return bottomColor + (topColor - bottomColor) * t;
    };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            ScreenRect piece{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}};
            AddRect(texture, piece, {us[i], vs[j + 1], us[i + 1], vs[j]}, colorAt(ys[j]), colorAt(ys[j + 1]));
        }
}

}  // namespace Skyvane::Engine
