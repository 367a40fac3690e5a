#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/DynamicResolution.hpp"

namespace Skyvane::Engine::Testing {
namespace {

// A GPU whose frame time is a fixed part plus a part that goes with the pixels (scale squared); vsync, when
// on, rounds every frame up to whole refresh intervals.
struct SimulatedGpu {
    float fixedSeconds;
    float pixelSeconds;   // at scale 1
    bool vsync = false;
    float FrameSeconds(float scale) const {
        const float t = fixedSeconds + pixelSeconds * scale * scale;
        return vsync ? std::ceil(t * 60.0f - 1e-3f) / 60.0f : t;
    }
};

// Runs `seconds` of frames; returns the mean frame time of the last second and the scales seen in it.
struct SimulatedRun {
    float lastSecondMean = 0.0f;
    float minScale = 2.0f, maxScale = 0.0f;
};
SimulatedRun Simulate(DynamicResolution& control, const SimulatedGpu& gpu, float seconds) {
    SimulatedRun run;
    float time = 0.0f, lastSum = 0.0f;
    int lastFrames = 0;
    float scale = control.scale();
    while (time < seconds) {
        const float t = gpu.FrameSeconds(scale);
        time += t;
        const float next = control.Update(t);
        if (time > seconds - 1.0f) {
            lastSum += t;
            ++lastFrames;
            run.minScale = std::min(run.minScale, scale);
            run.maxScale = std::max(run.maxScale, scale);
        }
        scale = next;
    }
    run.lastSecondMean = lastSum / static_cast<float>(std::max(lastFrames, 1));
    return run;
}

TEST(DynamicResolutionTest, ASlowGpuSettlesNearTheTargetWithinTwoSeconds) {
    // Cases: full resolution takes twice, three times, 1.3 times the target; a part of each frame does not scale.
    const SimulatedGpu gpus[] = {{0.004f, 0.029f}, {0.006f, 0.044f}, {0.003f, 0.019f}};
    for (const SimulatedGpu& gpu : gpus) {
        DynamicResolution control;
        const SimulatedRun run = Simulate(control, gpu, 3.0f);
        EXPECT_NEAR(run.lastSecondMean, 1.0f / 60.0f, 0.1f / 60.0f) << "fixed " << gpu.fixedSeconds << " pixels " << gpu.pixelSeconds;
        EXPECT_LT(control.scale(), 1.0f);
        EXPECT_GE(control.scale(), control.settings().minScale);
    }
}

TEST(DynamicResolutionTest, AFastGpuStaysAtFullResolution) {
    DynamicResolution control;
    const SimulatedRun run = Simulate(control, SimulatedGpu{0.002f, 0.006f}, 5.0f);
    EXPECT_EQ(run.minScale, 1.0f);
    EXPECT_EQ(control.scale(), 1.0f);
}

TEST(DynamicResolutionTest, AGpuThatCannotKeepUpStopsAtTheLowestScale) {
    DynamicResolution control;
    Simulate(control, SimulatedGpu{0.03f, 0.05f}, 4.0f);
    EXPECT_FLOAT_EQ(control.scale(), control.settings().minScale);
}

TEST(DynamicResolutionTest, UnderVsyncTheScaleDoesNotFlickerAndComesBackWhenTheLoadGoes) {
    // Under vsync a frame that misses takes two intervals: the scale must settle, trying a step up rarely.
    DynamicResolution control;
    SimulatedGpu heavy{0.004f, 0.022f, true};
    Simulate(control, heavy, 20.0f);
    EXPECT_LT(control.scale(), 1.0f);
    int changes = 0, onTime = 0;
    float scale = control.scale();
    for (int i = 0; i < 600; ++i) {   // ten more seconds
        const float t = heavy.FrameSeconds(scale);
        onTime += t < 1.5f / 60.0f;
        const float next = control.Update(t);
        changes += next != scale;
        scale = next;
    }
    EXPECT_LE(changes, 6) << "a step up that fails is tried less and less often";
    EXPECT_GE(onTime, 570);
    // The load goes: back to full resolution, one tried step at a time (vsync hides the room).
    Simulate(control, SimulatedGpu{0.002f, 0.008f, true}, 20.0f);
    EXPECT_EQ(control.scale(), 1.0f);
}

TEST(DynamicResolutionTest, PausesAndNonsenseTimesAreIgnored) {
    DynamicResolution control;
    for (float t : {0.0f, -1.0f, NAN, 3.0f}) EXPECT_EQ(control.Update(t), 1.0f);
    // Scales stay whole steps inside the bounds.
    DynamicResolution low({}, 0.33f);
    EXPECT_FLOAT_EQ(low.scale(), 0.5f);
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
