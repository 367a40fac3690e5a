// Fuzzes the scene loader with level scene files: a bad file must end in one error (an exception the game
// reports), never a crash, a hang or undefined behaviour. A file that loads is also run for a few frames.
#include <cstdint>
#include <memory>

#include "FuzzAssets.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Services.hpp"
#include "engine/prefs/MemoryPreferenceStore.hpp"
#include "engine/prefs/Preferences.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/GameSetup.hpp"

using namespace Skyvane;

namespace {
Fuzzing::FuzzAssets* assets = nullptr;

void Forget() {
    Engine::SceneManager::Instance().Clear();
    Engine::Services::Clear();
    Engine::Tweens::Clear();
    Engine::Time::Reset();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static Fuzzing::FuzzAssets scratch;
    assets = &scratch;
    Engine::Log::SetSink([](Engine::Log::Level, const std::string&) {});
    InstallGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string scene = assets->WriteScene(data, size);
    Engine::Preferences::SetStore(std::make_unique<Engine::MemoryPreferenceStore>());
    Forget();
    try {
        Engine::SceneLoader::LoadSceneFile(scene);
        for (int frame = 0; frame < 3; ++frame) Engine::Runtime::Instance().Frame(1.0f / 60.0f);
    } catch (const std::exception&) {
        // The loader's clear error: what the game shows for a malformed level.
    }
    Forget();
    return 0;
}
