// Canvas: the root of one screen-space overlay UI, laid out in a reference resolution scaled to the screen.
// Put it on a root object; every UiRect below it is placed relative to the whole screen. Higher sortingOrder draws on top.
#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/FieldReader.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/UiGeometry.hpp"

namespace Skyvane::Engine {

// How a canvas fits its reference resolution to a screen of another shape.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // a blend of the width's and the height's scale (matchWidthOrHeight)
    Expand,              // the whole reference fits: the layout grows along the screen's longer side
    Shrink,              // the reference covers the screen: the layout is cut along its longer side
};

template <>
struct FieldCodec<ScreenMatchMode> {
    static void Read(const nlohmann::json& j, ScreenMatchMode& out, LoadContext& ctx, const std::string& path) {
        static constexpr const char* names[] = {"MatchWidthOrHeight", "Expand", "Shrink"};
        if (j.is_string())
            for (int i = 0; i < 3; ++i)
                if (j.get<std::string>() == names[i]) {
                    out = static_cast<ScreenMatchMode>(i);
                    return;
                }
        throw AssetError(ctx.file(), path, "expected \"MatchWidthOrHeight\", \"Expand\" or \"Shrink\"");
    }
};

class Canvas : public Component {
public:
    // The layout's design size; 1080x1920 is the portrait phone the screens are drawn for.
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // Expand keeps every widget of the reference layout on any screen shape (9:21 phones to 3:4 tablets and
    // desktop windows): anchored widgets spread out to the screen's edges, centred ones keep their size.
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // With MatchWidthOrHeight: 0 scales with the screen's width, 1 with its height, in between a blend of the
    // two (in log space).
    float matchWidthOrHeight = 0.5f;
    // Canvases draw in ascending order; the highest is on top and hit first.
    int sortingOrder = 0;

    template <class F>
    void Reflect(F& f) {
        f("referenceResolution", referenceResolution);
        f("screenMatchMode", screenMatchMode);
        f("matchWidthOrHeight", matchWidthOrHeight);
        f("sortingOrder", sortingOrder);
    }

    // Screen pixels per layout unit for the current Display size.
    float scaleFactor() const;
    // The whole screen: the frame every top-level UiRect is placed in.
    static UiFrame ScreenFrame();
    // Whether no other Canvas sits above this one (only outermost canvases draw and sort; inner ones are plain nodes).
    bool isRootCanvas() const;
    // The outermost Canvas above (or on) object, or nullptr.
    static Canvas* RootOf(const GameObject& object);

    // Every active and enabled canvas, in the order they became so; kept up to date as canvases come and
    // go, so the UI never scans the whole scene to find them.
    static const std::vector<Canvas*>& Active() { return _active; }
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Canvas*> _active;
};

}  // namespace Skyvane::Engine
