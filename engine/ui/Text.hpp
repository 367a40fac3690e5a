// Text: a label in DejaVu Sans with the game's rich-text subset (<sprite=N>, <link="id">, <color>, <b>).
// {"type":"Text","text":"Level 1","fontSize":64,"font":"Bold","alignment":"MiddleCenter"}; FindLinkAt finds links under a pointer.
#pragma once

#include <glm/vec2.hpp>

#include <string>
#include <vector>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/TextLayout.hpp"
#include "engine/ui/UiAlignment.hpp"

namespace Skyvane::Engine {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels let presses through unless a scene asks otherwise (links do)

    std::string text;
    // "Bold" or "Book" (DejaVu Sans faces); <b> switches to Bold.
    std::string font = "Bold";
    // Pixels per em in layout units.
    float fontSize = 48.0f;
    UiAlignment alignment = UiAlignment::MiddleCenter;
    float lineSpacing = 1.0f;
    // Break lines at spaces to fit the rectangle's width.
    bool wrap = true;
    // Names for <sprite=N> in this label; empty uses UiSprites' inline table.
    std::vector<std::string> sprites;

    template <class F>
    void Reflect(F& f) {
        ReflectGraphic(f);
        f("text", text);
        f("font", font);
        f("fontSize", fontSize);
        f("alignment", alignment);
        f("lineSpacing", lineSpacing);
        f("wrap", wrap);
        f("sprites", sprites);
    }

    void SetText(std::string value) { text = std::move(value); }

    // Index of the link under a screen point (in order of appearance in the text), or -1.
    int FindLinkAt(glm::vec2 screenPoint);
    // Identifier of the link under a screen point, or "".
    std::string LinkIdAt(glm::vec2 screenPoint);
    // Identifiers of all links, in order of appearance.
    const std::vector<std::string>& linkIds();
    // The text without markup.
    std::string plainText();
    // Size the text needs at the current rectangle's width, in layout units.
    glm::vec2 preferredSize();
    // Number of lines at the current rectangle's width.
    int lineCount();

    void Draw(UiBatch& batch, const UiDrawContext& context) override;

    // The laid-out text for a box of this size in layout pixels at sf pixels per layout unit.
    const TextLayout& LayoutFor(glm::vec2 boxSize, float sf);

private:
    const TextLayout& CurrentLayout();

    // What the cached layout was built from.
    struct Key {
        std::string text, font;
        int px = 0;
        float lineSpacing = 0;
        UiAlignment alignment = UiAlignment::UpperLeft;
        bool wrap = false;
        glm::vec2 box{0.0f};
        std::vector<std::string> sprites;
        uint64_t atlasGeneration = 0;
        bool operator==(const Key&) const = default;
    };
    Key _key;
    bool _hasLayout = false;
    RichText _rich;
    std::string _parsedText;
    bool _parsed = false;
    TextLayout _layout;
};

}  // namespace Skyvane::Engine
