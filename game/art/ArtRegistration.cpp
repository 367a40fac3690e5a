/*
 * Passes the bird mesh, its pose component, the sounds and the icons to the engine in one
 * sequence, guarded by a flag separate from InstallGame's.
 */
#include "game/art/ArtRegistration.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "game/art/BirdMesh.hpp"
#include "game/art/BirdPose.hpp"
#include "game/art/GameIcons.hpp"
#include "game/art/GameSounds.hpp"

namespace Skyvane {

void RegisterArt() {
    static bool registered = false;  // the sounds may be added only once
    if (registered) return;
    registered = true;
    BirdMesh::Register();
    Engine::ComponentRegistry::Register<BirdPose>("BirdPose");
    GameSounds::Register();
    GameIcons::Register();
}

}  // namespace Skyvane
