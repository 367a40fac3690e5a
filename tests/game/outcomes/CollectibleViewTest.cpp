/*
 * Checks that a collectible's view creates its entity by itself in the second frame, and that a
 * hit recolours the progress bar image linked to it. No test here calls Build, so the schedule
 * stays empty and the view does this work alone.
 */
#include <gtest/gtest.h>

#include "game/ui/CollectibleView.hpp"
#include "tests/game/outcomes/OutcomeFixture.hpp"

namespace Skyvane::Testing {
namespace {

class CollectibleViewTest : public OutcomeFixture {};

TEST_F(CollectibleViewTest, MakesItsEntityOneFrameAfterItStarts) {
    Engine::GameObject& gem = Engine::SceneManager::Instance().Create("Gem");
    auto& view = gem.AddComponent<CollectibleView>();
    EXPECT_EQ(view.Amount, 1);
    EXPECT_EQ(view.TakenImageColor, glm::vec4(0, 1, 0, 1));

    Frame(1.0f / 60.0f);  // starts, waits
    EXPECT_EQ(world->CountOf<Collectible>(), 0u);
    Frame(1.0f / 60.0f);
    ASSERT_TRUE(world->IsAlive(view.Entity));
    EXPECT_EQ(view.world(), world.get());
    EXPECT_TRUE(world->Has<Collectible>(view.Entity));
    EXPECT_EQ(world->Get<TransformRef>(view.Entity).value.get(), &gem.transform());
}

// Taking a collectible before its mark is laid out on the progress bar still counts it.
TEST_F(CollectibleViewTest, OnHitColoursTheMarkAndIsHarmlessWithoutOne) {
    Engine::GameObject& gem = Engine::SceneManager::Instance().Create("Gem");
    auto& view = gem.AddComponent<CollectibleView>();
    EXPECT_NO_THROW(view.OnHit());
    auto& mark = Engine::SceneManager::Instance().Create("Mark").AddComponent<Engine::Image>();
    view.ProgressBarImage = &mark;
    // Differs from the default green, so the check below passes only if OnHit reads this field
    // instead of a fixed colour.
    view.TakenImageColor = {1, 0.5f, 0, 1};
    view.OnHit();
    EXPECT_EQ(mark.color, glm::vec4(1, 0.5f, 0, 1));
}

}  // namespace
}  // namespace Skyvane::Testing
