// Shared fixture for scene tests (the test programs start each on a fresh engine): one frame as the frame loop runs it.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"

namespace Skyvane::Engine::Testing {

class SceneTest : public ::testing::Test {
protected:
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
