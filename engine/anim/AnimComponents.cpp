/*
 * Binds each component class to the type name written in scene files by handing both to
 * ComponentRegistry's Register template.
 */
#include "engine/anim/AnimComponents.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/ComponentRegistry.hpp"

namespace Skyvane::Engine {

void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<TimelinePlayer>("TimelinePlayer");
}

}  // namespace Skyvane::Engine
