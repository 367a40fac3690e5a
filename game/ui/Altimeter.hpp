// Altimeter: the head-up display's height gauge. It records its item slider's handle when it starts;
// the race does not drive it, so its sliders show what the scene sets.
#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"

namespace Skyvane {

class Altimeter : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> BirdSlider;
    Engine::Ref<Engine::Slider> ItemSlider;
    Engine::Ref<Engine::Image> Background;

    template <class F>
    void Reflect(F& f) {
        f("BirdSlider", BirdSlider);
        f("ItemSlider", ItemSlider);
        f("Background", Background);
    }

    void Start() override;

    Engine::Ref<Engine::GameObject> ItemSliderHandle;   // the object of ItemSlider's handle
    Engine::Ref<Engine::Image> itemSliderHandleImage;   // its picture
    glm::vec2 ItemSliderHandleSize{0.0f};               // the handle's size when the gauge started
};

}  // namespace Skyvane
