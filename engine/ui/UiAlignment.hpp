// UiAlignment: the nine anchor points used by text alignment and layout groups' child alignment.
// In scene files write the name ("MiddleCenter") or its number (0 = UpperLeft ... 8 = LowerRight).
#pragma once

#include <array>
#include <string>

#include "engine/assets/FieldReader.hpp"

namespace Skyvane::Engine {

enum class UiAlignment {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 = left, 0.5 = centre, 1 = right.
inline float HorizontalFraction(UiAlignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 = top, 0.5 = middle, 1 = bottom (measured down from the top).
inline float VerticalFractionFromTop(UiAlignment a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

inline const std::array<const char*, 9>& UiAlignmentNames() {
    static const std::array<const char*, 9> names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};
    return names;
}

template <>
struct FieldCodec<UiAlignment> {
    static void Read(const nlohmann::json& j, UiAlignment& out, LoadContext& ctx, const std::string& path) {
        if (j.is_number_integer()) {
            int v = j.get<int>();
            if (v < 0 || v > 8) throw AssetError(ctx.file(), path, "expected an alignment 0..8");
            out = static_cast<UiAlignment>(v);
            return;
        }
        if (j.is_string()) {
            const auto& names = UiAlignmentNames();
            for (size_t i = 0; i < names.size(); ++i)
                if (j.get<std::string>() == names[i]) {
                    out = static_cast<UiAlignment>(i);
                    return;
                }
        }
        throw AssetError(ctx.file(), path, "expected an alignment such as \"MiddleCenter\" (or 0..8)");
    }
};

}  // namespace Skyvane::Engine
