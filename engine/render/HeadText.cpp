/*
 * Maps the label's text, colours, size and offset to the field names they are read under.
 */
#include "engine/render/HeadText.hpp"

#include "engine/assets/FieldReader.hpp"

namespace Skyvane::Engine {

void HeadText::Reflect(FieldReader& f) {
    f("text", _text);
    f("color", color);
    f("outlineColor", outlineColor);
    f("fontSize", fontSize);
    f("offset", offset);
}

}  // namespace Skyvane::Engine
