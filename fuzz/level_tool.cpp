// Fuzzes the level tool's reading of a scene file (info, validate): a bad file must end in the tool's error
// message, never a crash, a hang or undefined behaviour.
#include <cstdint>
#include <sstream>

#include "FuzzAssets.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tools/level/LevelCommands.hpp"

using namespace Skyvane;

namespace {
Fuzzing::FuzzAssets* assets = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static Fuzzing::FuzzAssets scratch;
    assets = &scratch;
    Engine::Log::SetSink([](Engine::Log::Level, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    assets->WriteScene(data, size);
    const std::string file = (assets->Root() / "scenes" / "Fuzz.json").string();
    std::ostringstream out, err;
    LevelTool::Context context;
    context.assets = assets->Root().string();
    context.out = &out;
    context.err = &err;
    for (auto command : {LevelTool::Info, LevelTool::Validate}) {
        try {
            command(context, {file});
        } catch (const std::exception&) {
            // The tool prints it and exits 1 or 2.
        }
    }
    Engine::SceneManager::Instance().Clear();
    return 0;
}
