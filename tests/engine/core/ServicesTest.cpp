#include "engine/core/Services.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace Skyvane::Engine {
namespace {

struct ConfigStub { int levels = 3; };
struct GameDataStub { int state = 0; };
struct SceneObjectStub { bool alive = true; };

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { Services::Clear(); }
    void TearDown() override { Services::Clear(); }
};

TEST_F(ServicesTest, GetWithoutCreationReturnsNullAndStoresNothing) {
    EXPECT_EQ(Services::Get<ConfigStub>(), nullptr);
    EXPECT_EQ(Services::Get<ConfigStub>(false), nullptr);
}

TEST_F(ServicesTest, GetWithCreationMakesOneDefaultInstanceAndKeepsIt) {
    auto created = Services::Get<ConfigStub>(true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->levels, 3);
    created->levels = 9;
    EXPECT_EQ(Services::Get<ConfigStub>(), created);
    EXPECT_EQ(Services::Get<ConfigStub>(true), created);
    EXPECT_EQ(Services::Get<GameDataStub>(), nullptr);  // one entry per type
}

TEST_F(ServicesTest, RegisterReplacesTheEarlierInstance) {
    auto first = std::make_shared<GameDataStub>();
    auto second = std::make_shared<GameDataStub>();
    Services::Register(first);
    EXPECT_EQ(Services::Get<GameDataStub>(), first);
    Services::Register(second);
    EXPECT_EQ(Services::Get<GameDataStub>(), second);
    EXPECT_EQ(first.use_count(), 1);  // the registry let go of the old one
    Services::Unregister<GameDataStub>();
    EXPECT_EQ(Services::Get<GameDataStub>(), nullptr);
}

TEST_F(ServicesTest, PlainReferenceIsReturnedEvenAfterItsObjectDied) {
    SceneObjectStub object;
    Services::Register(&object);
    auto found = Services::Get<SceneObjectStub>();
    EXPECT_EQ(found.get(), &object);
    object.alive = false;  // the caller decides what a dead engine object means
    EXPECT_FALSE(Services::Get<SceneObjectStub>()->alive);
    Services::Clear();
    EXPECT_EQ(Services::Get<SceneObjectStub>(), nullptr);
}

}  // namespace
}  // namespace Skyvane::Engine
