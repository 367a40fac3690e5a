/*
 * Checks a registry that holds at most one shared instance per type and hands it out by type
 * alone. Lookup returns null unless the caller asks for creation; registering again replaces the
 * entry, and unregistering or clearing gives up the registry's ownership. The tests compare
 * pointers for identity and watch reference counts to see who still owns an instance.
 */
#include "engine/core/Services.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace Skyvane::Engine {
namespace {

// The non-zero default shows that a created instance went through its normal initializers.
struct ConfigStub { int levels = 3; };
struct GameDataStub { int state = 0; };

class ServicesTest : public ::testing::Test {};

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
    // The temporaries returned by Get are gone by now, so a count of 1 means that the local
    // `first` is the only owner.
    EXPECT_EQ(first.use_count(), 1);  // the registry let go of the old one
    Services::Unregister<GameDataStub>();
    EXPECT_EQ(Services::Get<GameDataStub>(), nullptr);
}

TEST_F(ServicesTest, TheRegistryKeepsItsInstanceAliveUntilCleared) {
    auto data = std::make_shared<GameDataStub>();
    std::weak_ptr<GameDataStub> watch = data;
    // The move gives away the test's only strong reference, so from here `watch` reports on the
    // registry's ownership alone.
    Services::Register(std::move(data));
    EXPECT_FALSE(watch.expired()) << "registered instances are owned, never dangling";
    Services::Get<GameDataStub>()->state = 5;
    EXPECT_EQ(Services::Get<GameDataStub>()->state, 5);
    Services::Clear();
    EXPECT_TRUE(watch.expired());
}

// A plain pointer cannot be registered: it would come back as a shared_ptr that looks owning.
template <class T>
concept RegistersPlainPointer = requires(T* instance) { Services::Register(instance); };
// Inside the concept a call that does not compile yields false instead of an error. Adding an
// overload that accepts a plain pointer would therefore stop the build here.
static_assert(!RegistersPlainPointer<GameDataStub>);

}  // namespace
}  // namespace Skyvane::Engine
