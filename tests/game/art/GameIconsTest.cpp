// The game's painted icons reach the screens the way a label or an image asks for them: through UiSprites.
#include "game/art/GameIcons.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiSprites.hpp"
#include "engine/ui/UiTextures.hpp"
#include "game/art/ArtRegistration.hpp"

namespace Skyvane {
namespace {

TEST(GameIconsTest, EveryIconIsASpriteOnceTheArtIsRegistered) {
    RegisterArt();
    // An empty name list would let the loop below pass without checking a single icon.
    ASSERT_FALSE(GameIcons::Names().empty());
    for (const std::string& name : GameIcons::Names()) {
        SCOPED_TRACE(name);
        const Engine::UiSprite* sprite = Engine::UiSprites::Get(name);
        ASSERT_NE(sprite, nullptr);
        const Engine::UiTexture* picture = Engine::UiTextures::Get(sprite->texture);
        ASSERT_NE(picture, nullptr);
        // The registered texture is compared with a fresh painting, so Paint has to give the same
        // pixels on each call for one name.
        EXPECT_EQ(picture->pixels, GameIcons::Paint(name)->Pixels());
    }
    // Bird sprites are looked up by index, so the names must run without a gap from bird_0 to
    // bird_(BirdCount - 1).
    for (int i = 0; i < GameIcons::BirdCount; ++i) EXPECT_NE(Engine::UiSprites::Get("bird_" + std::to_string(i)), nullptr);
}

TEST(GameIconsTest, LabelsShowTheCoinAsSpriteZeroAndTheEggAsSpriteOne) {
    RegisterArt();
    const std::vector<std::string>& table = Engine::UiSprites::InlineTable();
    // Stops the test here on a shorter table, because entries 0 and 1 are read next.
    ASSERT_GE(table.size(), 2u);
    EXPECT_EQ(table[0], "coin");
    EXPECT_EQ(table[1], "egg");
    for (const std::string& name : table) EXPECT_TRUE(GameIcons::Paint(name).has_value()) << name;
}

}  // namespace
}  // namespace Skyvane
