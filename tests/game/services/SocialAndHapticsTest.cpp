/*
 * Checks how SocialInitializer starts the social SDK and how a haptic tick reaches Java. Fakes
 * take the place of the SDK and the Java bridge, and the tests compare the calls they counted or
 * recorded. Both are installed in engine-wide slots, so each test has to clear them again: the
 * social fixture through ResetEngine, the haptics test by setting a null service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/sdk/Haptics.hpp"
#include "engine/sdk/LocalSocialService.hpp"
#include "engine/sdk/Social.hpp"
#include "game/services/AndroidManager.hpp"
#include "game/services/SocialInitializer.hpp"
#include "tests/support/EngineReset.hpp"

namespace Skyvane::Testing {
namespace {

// A social SDK whose start-up may fail, counting what the game asks of it.
class ScriptedSocial : public Engine::SocialService {
public:
    explicit ScriptedSocial(bool initSucceeds) : _succeeds(initSucceeds) {}
    bool IsInitialized() const override { return initialized; }
    // The outcome is stored before done runs, so a callback that asks IsInitialized sees it. done
    // is called after a failed start too; only the flag tells the two apart.
    void Init(std::function<void()> done, std::function<void(bool)> hide) override {
        ++inits;
        initialized = _succeeds;
        onHide = std::move(hide);
        done();
    }
    void ActivateApp() override { ++activations; }

    bool initialized = false;
    int inits = 0;
    int activations = 0;
    std::function<void(bool)> onHide;

private:
    bool _succeeds;
};

class SocialInitializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetSink([this](Engine::Log::Level, const std::string& m) { log.push_back(m); });
    }
    void TearDown() override { ResetEngine(); }  // the sink captures this fixture
    // The reference is taken before the move, which leaves sdk null. It stays usable for as long
    // as the engine keeps this service installed.
    ScriptedSocial& Install(bool succeeds) {
        auto sdk = std::make_unique<ScriptedSocial>(succeeds);
        ScriptedSocial& ref = *sdk;
        Engine::Social::SetService(std::move(sdk));
        return ref;
    }
    // No frames are run here, so the tests rely on the component doing its start-up work before
    // AddComponent returns.
    Engine::GameObject& Load() {
        Engine::GameObject& object = Engine::SceneManager::Instance().Create("Social");
        object.AddComponent<SocialInitializer>();
        return object;
    }
    std::vector<std::string> log;
};

TEST_F(SocialInitializerTest, StartsTheSdkOnceAndReportsAnActivationPerLoad) {
    ScriptedSocial& sdk = Install(true);
    Engine::GameObject& first = Load();
    EXPECT_TRUE(first.dontDestroyOnLoad());
    EXPECT_EQ(sdk.inits, 1);
    EXPECT_EQ(sdk.activations, 1);

    Load();  // the component loaded again: the SDK is up, only the activation is reported
    EXPECT_EQ(sdk.inits, 1);
    EXPECT_EQ(sdk.activations, 2);

    // This is the callback the game handed to Init, called here as the SDK would call it.
    sdk.onHide(false);  // covering the game changes nothing
    EXPECT_EQ(sdk.activations, 2);
}

TEST_F(SocialInitializerTest, AFailedStartIsLoggedOnceAndReportsNoActivation) {
    ScriptedSocial& sdk = Install(false);
    Load();
    EXPECT_EQ(sdk.activations, 0);
    // The exact size also rules out any other message during the load, not just a repeated
    // failure.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("social SDK failed to initialise"), std::string::npos);
}

// Records the Java calls the haptic tick makes, as the Android layer would carry them out.
class RecordingBridge : public JavaBridge {
public:
    // The 1 returned here must come back as the argument of performHapticFeedback, which shows
    // that the constant was looked up and not hard-coded.
    int StaticInt(const std::string& cls, const std::string& field) override {
        calls.push_back("int " + cls + "." + field);
        return 1;  // VIRTUAL_KEY
    }
    Object StaticObject(const std::string& cls, const std::string& field) override {
        calls.push_back("static " + cls + "." + field);
        return view;
    }
    bool CallBoolean(const Object& object, const std::string& method, int argument) override {
        // Objects compare by address, so "view" is recorded only when the very object from
        // StaticObject is passed back; another one shows as "?".
        calls.push_back(std::string(object == view ? "view" : "?") + "." + method + "(" + std::to_string(argument) + ")");
        return answer;
    }
    Object view = std::make_shared<int>(2);
    bool answer = true;
    std::vector<std::string> calls;
};

TEST(AndroidManagerTest, FirstTickLooksUpTheViewOnceThenEveryTickPlaysTheKeyFeedback) {
    RecordingBridge bridge;
    // The manager works on this local bridge, so changing bridge.answer below affects the next
    // tick.
    Engine::Haptics::Set(std::make_unique<AndroidManager>(bridge));
    EXPECT_TRUE(AndroidManager::HapticFeedback());
    bridge.answer = false;
    EXPECT_FALSE(AndroidManager::HapticFeedback());  // the platform's answer comes back
    // Removes the manager while the bridge it uses is still alive.
    Engine::Haptics::Set(nullptr);

    const std::string perform = "view.performHapticFeedback(1)";
    // The whole list is compared in order: two lookups, then one perform call for each of the two
    // ticks. A second lookup or a lookup after the first perform would fail.
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{
                                "int android.view.HapticFeedbackConstants.VIRTUAL_KEY",
                                std::string("static ") + HapticFeedbackManager::PlayerClass + "." +
                                    HapticFeedbackManager::PlayerViewField,
                                perform, perform}));
}

}  // namespace
}  // namespace Skyvane::Testing
