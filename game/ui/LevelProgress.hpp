// LevelProgress: the head-up display's race progress bar with one marker per collectible of the level.
// Value is the slider's value; SetCollectible(d) puts a marker at fraction d of the holder's width.
#pragma once
#include <vector>

#include "engine/assets/FieldReader.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiRect.hpp"

namespace Skyvane {

class LevelProgress : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> Slider;
    Engine::TemplateRef CollectibleImagePrefab;   // an image widget, copied once per marker
    Engine::Ref<Engine::UiRect> CollectiblesHolder;
    Engine::Ref<Engine::UiRect> LeftBorder;       // laid out in the scene; markers do not use them
    Engine::Ref<Engine::UiRect> RightBorder;
    // The markers made so far; this bar owns them.
    std::vector<Engine::Ref<Engine::Image>> SpawnedCollectibles;

    template <class F>
    void Reflect(F& f) {
        f("Slider", Slider);
        f("CollectibleImagePrefab", CollectibleImagePrefab);
        f("CollectiblesHolder", CollectiblesHolder);
        f("LeftBorder", LeftBorder);
        f("RightBorder", RightBorder);
    }

    float Value() const { return Slider->value; }
    void SetValue(float value) { Slider->SetValue(value); }

    // A new marker under CollectiblesHolder anchored at (normalizedDistance, 0), keeping the template's own
    // size and offset; remembered in SpawnedCollectibles.
    Engine::Image& SetCollectible(float normalizedDistance);
    // Destroys every marker made so far and forgets them.
    void ClearCollectibles();
};

}  // namespace Skyvane
