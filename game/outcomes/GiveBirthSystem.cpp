/*
 * Answers a GiveBirthEvent by clearing the egg time, picking an unowned skin and handing it to the
 * skin screen. Several requests in one run still hatch one egg, since Run only checks that there
 * are some and then deletes them all.
 */
#include "game/outcomes/GiveBirthSystem.hpp"

#include <stdexcept>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/core/Helper.hpp"
#include "game/core/UIScreens.hpp"

namespace Skyvane {

using Engine::Ecs::Include;

void GiveBirthSystem::Inject(Engine::Ecs::Injector& in) {
    in(_ui);
    in(_gameData);
    in(_configuration);
    _world = &in.GetWorld();
    _requests = &_world->GetFilter<Include<GiveBirthEvent>>();
}

void GiveBirthSystem::Run() {
    if (_requests->Count() == 0) return;
    // However the hatch goes, the requests go with this run: one press is one hatch, never a retry every frame.
    struct DropRequests {
        Engine::Ecs::World& world;
        Engine::Ecs::Filter& requests;
        ~DropRequests() {
            std::vector<Engine::Ecs::Entity> found;
            // Collected first, because deleting an entity changes the filter being walked.
            for (Engine::Ecs::Entity e : requests.Walk()) found.push_back(e);
            for (Engine::Ecs::Entity e : found) world.DelEntity(e);
        }
    } drop{*_world, *_requests};

    // Checked after the guard object exists, so its destructor removes the requests even when this
    // throws.
    if (!_gameData || !_ui || !_configuration)
        throw std::logic_error("GiveBirthSystem was given no GameData, UI or Configuration");
    GameProgress& progress = *_gameData->GameProgress;
    progress.ClearEggTime();
    int32_t skin = -1;
    // The result, not the number, decides the grant: skin stays out of use when nothing is free.
    const bool found = Helper::GetFree(_configuration->Birds->Prefabs, progress.UnlockedSkins.ReceivedSkins(), skin);
    _ui->MenuScreen->GiveEggRoot->SetActive(false);
    _ui->SkinScreen->Show(true);
    if (found) _ui->SkinScreen->GiveSkin(skin);
    else Engine::Log::Warn("the egg hatched with every skin already owned: nothing to grant");
}

}  // namespace Skyvane
