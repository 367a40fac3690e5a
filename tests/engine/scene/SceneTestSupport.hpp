// Shared fixture for scene tests: a clean scene and clock, and one frame as the frame loop runs it.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"

namespace Skyvane::Engine::Testing {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Instance().Clear();
        Time::Reset();
        Input::Reset();
    }
    void TearDown() override { SceneManager::Instance().Clear(); }
    // Start/Update, routines, end of frame: the scene's part of one frame.
    void Frame(float dt = 1.0f / 60.0f) {
        Time::BeginFrame(dt);
        SceneManager::Instance().StartAndUpdate();
        SceneManager::Instance().RunRoutines();
        SceneManager::Instance().EndOfFrame();
    }
    SceneManager& scenes() { return SceneManager::Instance(); }
};

}  // namespace Skyvane::Engine::Testing
