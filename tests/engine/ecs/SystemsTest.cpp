/*
 * Checks the schedule that drives systems over one world. Init first hands injected objects to the
 * systems and then initializes them, Run calls them in the order they were added, and Destroy goes
 * backwards. Component types named as one-frame are cleared by the end of a run, and an exception
 * from one system is logged without stopping the others. The tests build systems from lambdas that
 * write to shared logs, then compare the whole sequence.
 */
#include "engine/ecs/Systems.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/support/LoggedErrors.hpp"

namespace Skyvane::Engine::Ecs {
namespace {

struct FinishedEvent {};
struct DeadEvent { int by; };
struct Bird { float value; };

struct GameDataStub { int state = 0; };
struct JoystickStub { float input = 0; };

// A system made of lambdas, so each test states its own behaviour in place.
class LambdaSystem : public System {
public:
    std::string name;
    // A hook left unset does nothing. The overrides test for that first, because calling an empty
    // std::function throws.
    std::function<void(Injector&)> onInject;
    std::function<void()> onInit, onRun, onDestroy;
    bool runs = true;

    explicit LambdaSystem(std::string n) : name(std::move(n)) {}
    void Inject(Injector& in) override { if (onInject) onInject(in); }
    void Init() override { if (onInit) onInit(); }
    void Run() override { if (onRun) onRun(); }
    void Destroy() override { if (onDestroy) onDestroy(); }
    // Tells the schedule whether this system takes part in Run; its other hooks are called either
    // way.
    bool HasRun() const override { return runs; }
    // The pointer refers to the `name` member, so it is valid only while this system exists and
    // its name is unchanged.
    const char* Name() const override { return name.c_str(); }
};

// Builds a system that notes its hooks as "<name>.<hook>". The name is copied into each lambda,
// while the log is captured by reference so that several systems write one common sequence.
std::unique_ptr<LambdaSystem> Make(const std::string& name, std::vector<std::string>& log, bool runs = true) {
    auto s = std::make_unique<LambdaSystem>(name);
    s->runs = runs;
    s->onInject = [&log, name](Injector&) { log.push_back(name + ".Inject"); };
    s->onInit = [&log, name] { log.push_back(name + ".Init"); };
    s->onRun = [&log, name] { log.push_back(name + ".Run"); };
    s->onDestroy = [&log, name] { log.push_back(name + ".Destroy"); };
    return s;
}

TEST(SystemsTest, InitInjectsAllThenInitsAllAndRunFollowsScheduleOrder) {
    World world;
    Systems systems(world);
    std::vector<std::string> log;
    systems.Add(Make("Initialize", log, false)).Add(Make("Spawn", log)).Add(Make("Move", log));
    systems.Init();
    systems.Run();
    systems.Run();
    systems.Destroy();
    // The repeated Destroy and the Run after it must add nothing to the log, although the schedule
    // still lists its three systems.
    systems.Destroy();
    systems.Run();
    // Initialize has no Run entry because it was made with `runs` false. Injection finishes for
    // the three systems before the first Init, so an Init can count on the others having their
    // objects.
    EXPECT_EQ(log, (std::vector<std::string>{"Initialize.Inject", "Spawn.Inject", "Move.Inject", "Initialize.Init",
                                             "Spawn.Init", "Move.Init", "Spawn.Run", "Move.Run", "Spawn.Run",
                                             "Move.Run", "Move.Destroy", "Spawn.Destroy", "Initialize.Destroy"}));
    EXPECT_EQ(systems.All().size(), 3u);
}

TEST(SystemsTest, OneFrameComponentIsSeenLaterInTheRunAndGoneBeforeTheNext) {
    World world;
    Systems systems(world);
    Entity bird = world.NewEntity();
    world.Get<Bird>(bird);

    int run = 0;
    std::vector<std::string> seen;
    auto checkBefore = std::make_unique<LambdaSystem>("ChangeState");  // placed before the producer
    auto move = std::make_unique<LambdaSystem>("Move");
    auto checkWin = std::make_unique<LambdaSystem>("CheckWin");
    Filter* finishedBefore = nullptr;
    Filter* finishedAfter = nullptr;
    // The filter is fetched once during injection and its address kept. It stays current by
    // itself, so the run hook only has to read it.
    checkBefore->onInject = [&](Injector& in) { finishedBefore = &in.GetWorld().GetFilter<World::Include<FinishedEvent>>(); };
    checkBefore->onRun = [&] { seen.push_back("before:" + std::to_string(finishedBefore->Count())); };
    move->onRun = [&] {
        ++run;
        if (run == 1) world.Get<FinishedEvent>(bird);
        // DeadEvent is the new entity's only component, so clearing the event also ends the
        // entity. Storing the event on the bird would leave nothing of that kind to check.
        world.Get<DeadEvent>(world.NewEntity()).by = run;  // a notice on its own entity
    };
    checkWin->onInject = [&](Injector& in) { finishedAfter = &in.GetWorld().GetFilter<World::Include<FinishedEvent>>(); };
    checkWin->onRun = [&] {
        for (Entity e : finishedAfter->Walk()) seen.push_back("after:" + std::to_string(e == bird));
        seen.push_back("dead:" + std::to_string(world.CountOf<DeadEvent>()));
    };
    systems.Add(std::move(checkBefore)).Add(std::move(move)).Add(std::move(checkWin));
    systems.OneFrame<FinishedEvent>().OneFrame<DeadEvent>();
    systems.Init();

    systems.Run();
    EXPECT_EQ(world.CountOf<FinishedEvent>(), 0u);
    EXPECT_EQ(world.CountOf<DeadEvent>(), 0u);
    EXPECT_TRUE(world.IsAlive(bird));       // still has Bird
    EXPECT_EQ(world.EntityCount(), 1u);     // the notice entity went with its notice
    systems.Run();
    // In the first run the event is missing before Move and present after it. The second run adds
    // no FinishedEvent, so there is no "after" entry, and "dead:1" instead of 2 shows that the
    // first notice was cleared.
    EXPECT_EQ(seen, (std::vector<std::string>{"before:0", "after:1", "dead:1", "before:0", "dead:1"}));
}

TEST(SystemsTest, ThrowingSystemIsLoggedAndTheNextOneStillRuns) {
    Testing::ExpectLoggedError expected("BadSystem");
    World world;
    Systems systems(world);
    std::vector<std::string> log;
    auto bad = std::make_unique<LambdaSystem>("BadSystem");
    bad->onRun = [] { throw std::out_of_range("index 7 out of range"); };
    // An int is not a std::exception, so this covers the path where no message text exists; only
    // the system's name can be expected in that log entry.
    bad->onInit = [] { throw 42; };
    systems.Add(std::move(bad)).Add(Make("Next", log));

    std::vector<std::string> errors;
    // The sink writes to a local vector, so the previous sink goes back before the assertions, one
    // of which can leave the test early.
    auto previous = Log::SetSink([&](Log::Level level, const std::string& m) {
        if (level == Log::Level::Error) errors.push_back(m);
    });
    systems.Init();
    systems.Run();
    Log::SetSink(previous);

    EXPECT_EQ(log, (std::vector<std::string>{"Next.Inject", "Next.Init", "Next.Run"}));
    // One error comes from Init and one from Run: a system whose Init failed is still run.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("BadSystem"), std::string::npos);
    EXPECT_NE(errors[1].find("BadSystem"), std::string::npos);
    EXPECT_NE(errors[1].find("index 7 out of range"), std::string::npos);
}

TEST(SystemsTest, InjectionHandsEachSystemTheObjectsItsFieldsAskFor) {
    World world;
    Systems systems(world);
    GameDataStub data;
    auto joystick = std::make_shared<JoystickStub>();
    GameDataStub* gotData = nullptr;
    std::shared_ptr<JoystickStub> gotJoystick;
    std::shared_ptr<GameDataStub> dataAsShared;
    World* gotWorld = nullptr;
    World* worldField = nullptr;
    // Starts with a non-null address so that null afterwards proves the injector wrote to it. The
    // pointer is only compared, never followed.
    std::string* missing = reinterpret_cast<std::string*>(&data);  // must be reset to null
    auto s = std::make_unique<LambdaSystem>("Needy");
    s->onInject = [&](Injector& in) {
        in(gotData);
        in(gotJoystick);
        // The object was given as a plain pointer and lives on the stack, yet it can also be asked
        // for as a shared_ptr.
        in(dataAsShared);
        in(missing);
        // The world is handed out like an injected object, although the test never passes it to
        // Inject.
        in(worldField);
        gotWorld = &in.GetWorld();
    };
    systems.Add(std::move(s)).Inject(&data).Inject(joystick);
    systems.Init();
    EXPECT_EQ(gotData, &data);
    EXPECT_EQ(gotJoystick, joystick);
    EXPECT_EQ(joystick.use_count(), 3);  // ours, the schedule's, the system's
    EXPECT_EQ(dataAsShared.get(), &data);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(gotWorld, &world);
    EXPECT_EQ(worldField, &world);
}

}  // namespace
}  // namespace Skyvane::Engine::Ecs
