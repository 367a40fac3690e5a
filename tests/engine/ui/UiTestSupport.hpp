// Shared fixture for UI tests: a clean scene on a 1080x1920 screen, helpers that build widgets and tap the screen
// through a FingerTracker, the path every back end's fingers take.
#pragma once
#include <gtest/gtest.h>

#include "engine/scene/FingerTracker.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiRect.hpp"

namespace Skyvane::Engine::Testing {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { Display::SetSize(1080, 1920); }

    Canvas& MakeCanvas(int sortingOrder = 0, const std::string& name = "Canvas") {
        Canvas& canvas = SceneManager::Instance().Create(name).AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }
    // A child with a point-anchored rectangle of `size` whose centre sits `center` layout units from the parent's
    // bottom-left corner.
    UiRect& MakeRect(Transform& parent, glm::vec2 center, glm::vec2 size, const std::string& name = "Rect") {
        GameObject& object = SceneManager::Instance().Create(name, &parent);
        UiRect& rect = object.AddComponent<UiRect>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = center;
        rect.sizeDelta = size;
        return rect;
    }

    // One frame: the platform's input, the event system, then the scene's updates.
    void Frame() {
        Time::BeginFrame(1.0f / 60.0f);
        EventSystem::Process();
        SceneManager::Instance().StartAndUpdate();
        SceneManager::Instance().RunRoutines();
        SceneManager::Instance().EndOfFrame();
        Input::BeginFrame();
    }
    // One contact's event, then a frame. Stationary is a frame without events.
    void Touch(TouchPhase phase, glm::vec2 at, int finger = 0) {
        Feed(phase, at, finger);
        Frame();
    }
    void Feed(TouchPhase phase, glm::vec2 at, int finger = 0) {
        const FingerTracker::Source source{0, finger};
        switch (phase) {
            case TouchPhase::Began: fingers.Down(source, at); break;
            case TouchPhase::Moved: fingers.Move(source, at); break;
            case TouchPhase::Ended: fingers.Up(source, at); break;
            case TouchPhase::Canceled: fingers.Up(source, at, true); break;
            case TouchPhase::Stationary: break;
        }
    }
    void Tap(glm::vec2 at) {
        Touch(TouchPhase::Began, at);
        Touch(TouchPhase::Ended, at);
    }

    FingerTracker fingers;
};

}  // namespace Skyvane::Engine::Testing
