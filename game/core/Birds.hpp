// Birds: the list of bird skins (a JSON asset). A skin's index in Prefabs is its number everywhere:
// the stored current bird, the unlocked-skin list, spawn requests and the skin screen.
#pragma once
#include <vector>

#include "engine/assets/FieldReader.hpp"

namespace Skyvane {

class Birds {
public:
    std::vector<Engine::TemplateRef> Prefabs;  // one bird-view template per skin

    // The number of skins.
    int Count() const { return static_cast<int>(Prefabs.size()); }

    template <class F>
    void Reflect(F& f) {
        f("Prefabs", Prefabs);
    }
};

}  // namespace Skyvane
