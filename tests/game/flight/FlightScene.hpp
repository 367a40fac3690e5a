// Scene pieces for the flight tests, built in code: a bird view with the animator parameters steering
// uses, and the UI root with the joystick widget (a slider on a canvas drawn for 1080x1920).
#pragma once
#include <memory>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiRect.hpp"
#include "game/core/UI.hpp"
#include "game/ui/BirdView.hpp"
#include "game/ui/StickView.hpp"

namespace Skyvane::Testing {

inline BirdView& MakeBirdView(const std::string& name = "bird") {
    using Engine::AnimatorParameterType;
    auto& scenes = Engine::SceneManager::Instance();
    Engine::GameObject& root = scenes.Create(name);
    Engine::GameObject& avatar = scenes.Create(name + "Avatar", &root.transform());
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->parameters = {{"Fly", AnimatorParameterType::Bool},
                              {"Glide", AnimatorParameterType::Bool},
                              {"HorizontalDirection", AnimatorParameterType::Float}};
    controller->states = {{"Idle"}};
    auto& animator = root.AddComponent<Engine::Animator>();
    animator.SetController(controller);
    auto& view = root.AddComponent<BirdView>();
    view.Animator = &animator;
    view.birdAvatar = &avatar;
    return view;
}

// The UI root holding only the joystick: Stick (UiRect, StickView) with a child Slider (UiRect, Slider,
// a handle Image) on a canvas. The stick sits at `laidOut` layout units from the screen's centre.
struct StickWidget {
    UI* ui = nullptr;
    StickView* stick = nullptr;
    Engine::Slider* slider = nullptr;
    Engine::UiRect* sliderRect = nullptr;
    Engine::Image* handle = nullptr;
};

inline StickWidget MakeStick(glm::vec2 laidOut = {0.0f, -600.0f}) {
    auto& scenes = Engine::SceneManager::Instance();
    StickWidget w;
    Engine::GameObject& root = scenes.Create("UI");
    root.AddComponent<Engine::Canvas>();
    w.ui = &root.AddComponent<UI>();

    // Built inactive so StickView wakes with the whole widget in place, as it does from a template.
    Engine::GameObject& stickObject = scenes.Create("Stick", &root.transform());
    stickObject.SetActive(false);
    auto& stickRect = stickObject.AddComponent<Engine::UiRect>();
    stickRect.anchoredPosition = laidOut;
    stickRect.sizeDelta = {160.0f, 300.0f};
    Engine::GameObject& sliderObject = scenes.Create("Slider", &stickObject.transform());
    w.sliderRect = &sliderObject.AddComponent<Engine::UiRect>();
    w.sliderRect->sizeDelta = {120.0f, 300.0f};
    w.slider = &sliderObject.AddComponent<Engine::Slider>();
    w.slider->minValue = -1.0f;
    w.slider->maxValue = 1.0f;
    w.slider->direction = Engine::Slider::Direction::BottomToTop;
    Engine::GameObject& handleObject = scenes.Create("Handle", &sliderObject.transform());
    handleObject.AddComponent<Engine::UiRect>();
    w.handle = &handleObject.AddComponent<Engine::Image>();
    w.slider->handleRect = handleObject.GetComponent<Engine::UiRect>();

    w.stick = &stickObject.AddComponent<StickView>();
    w.stick->Slider = w.slider;
    w.ui->Stick = w.stick;
    stickObject.SetActive(true);
    return w;
}

}  // namespace Skyvane::Testing
