// WorldProgressBar: the menu's strip of level markers for the current world, between the current and the
// next world's pictures. Init(level) rebuilds it: Interval levels per world, pictures used cyclically.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/Image.hpp"

namespace Skyvane {

class WorldProgressBar : public Engine::Component {
public:
    std::vector<std::string> WorldIcons;   // one picture per world
    int32_t Interval = 5;                  // levels per world
    Engine::Ref<Engine::Transform> Root;   // parent of the level markers, laid out in creation order
    Engine::TemplateRef Small;             // marker of a level other than the current one
    Engine::TemplateRef Current;           // marker of the current level
    Engine::Ref<Engine::Image> Prev;       // the current world's picture
    Engine::Ref<Engine::Image> Next;       // the next world's picture

    template <class F>
    void Reflect(F& f) {
        f("WorldIcons", WorldIcons);
        f("Interval", Interval);
        f("Root", Root);
        f("Small", Small);
        f("Current", Current);
        f("Prev", Prev);
        f("Next", Next);
    }

    // Replaces the markers: Interval of them, the one at currentLevel mod Interval made from Current.
    // std::invalid_argument for an Interval below 1 or no world pictures.
    void Init(int32_t currentLevel);

    // World w = level / interval; the pictures it shows are WorldIcons[w mod K] and WorldIcons[(w + 1) mod K].
    static int32_t WorldOf(int32_t level, int32_t interval);
};

}  // namespace Skyvane
