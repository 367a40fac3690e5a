// ArtRegistration: hands the game's own meshes, poses, sounds and icons to the engine.
// Call RegisterArt() once at start-up, before the first scene loads and before the sound output opens.
#pragma once

namespace Skyvane {

// Registers the "bird" mesh kind, the "BirdPose" component, the game's sounds and its painted icons. Idempotent.
void RegisterArt();

}  // namespace Skyvane
