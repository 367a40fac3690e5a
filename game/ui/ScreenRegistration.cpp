/*
 * Pairs the UI classes with the type names that scene data refers to them by, then registers the
 * one method that a control calls by name. It is a flat list of template calls, so each class's
 * header has to be included here in full. It keeps no state of its own; everything goes into the
 * engine's two registries.
 */
#include "game/ui/ScreenRegistration.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/ui/UiCall.hpp"
#include "game/core/UIScreens.hpp"
#include "game/ui/Altimeter.hpp"
#include "game/ui/AuthorsScreen.hpp"
#include "game/ui/BackAndPause.hpp"
#include "game/ui/DebugScreenOpener.hpp"
#include "game/ui/ExposedDropdownMenu.hpp"
#include "game/ui/ExposedToggleButton.hpp"
#include "game/ui/ExposedValueSlider.hpp"
#include "game/ui/ItemNavigator.hpp"
#include "game/ui/LevelProgress.hpp"
#include "game/ui/LoseScreen.hpp"
#include "game/ui/OpenHyperlinks.hpp"
#include "game/ui/OptionsScreen.hpp"
#include "game/ui/PauseScreen.hpp"
#include "game/ui/SkinButton.hpp"
#include "game/ui/TextToggle.hpp"
#include "game/ui/WinScreen.hpp"
#include "game/ui/WorldProgressBar.hpp"

namespace Skyvane {

void RegisterScreenComponents() {
    using Engine::ComponentRegistry;
    // The strings are the contract with the scene data: a class can be renamed in C++ while its
    // string stays, but a changed string no longer matches the data that uses it.
    ComponentRegistry::Register<UI>("UI");
    ComponentRegistry::Register<Screen>("Screen");
    ComponentRegistry::Register<SkinScreen>("SkinScreen");
    ComponentRegistry::Register<MenuScreen>("MenuScreen");
    ComponentRegistry::Register<LoseScreen>("LoseScreen");
    ComponentRegistry::Register<WinScreen>("WinScreen");
    ComponentRegistry::Register<GameScreen>("GameScreen");
    ComponentRegistry::Register<OptionsScreen>("OptionsScreen");
    ComponentRegistry::Register<AuthorsScreen>("AuthorsScreen");
    ComponentRegistry::Register<DebugScreen>("DebugScreen");
    ComponentRegistry::Register<EggScreen>("EggScreen");
    // From here on come mostly widgets that sit inside the screens. SkinButton, for one, is
    // instantiated from a prefab by SkinScreen, one copy for each skin.
    ComponentRegistry::Register<SkinButton>("SkinButton");
    ComponentRegistry::Register<LevelProgress>("LevelProgress");
    ComponentRegistry::Register<ItemNavigator>("ItemNavigator");
    ComponentRegistry::Register<Altimeter>("Altimeter");
    ComponentRegistry::Register<WorldProgressBar>("WorldProgressBar");
    ComponentRegistry::Register<TextToggle>("TextToggle");
    ComponentRegistry::Register<OpenHyperlinks>("OpenHyperlinks");
    ComponentRegistry::Register<ExposedValueSlider>("ExposedValueSlider");
    ComponentRegistry::Register<ExposedToggleButton>("ExposedToggleButton");
    ComponentRegistry::Register<ExposedDropdownMenu>("ExposedDropdownMenu");
    ComponentRegistry::Register<DebugScreenOpener>("DebugScreenOpener");
    ComponentRegistry::Register<PauseScreen>("PauseScreen");
    ComponentRegistry::Register<BackAndPause>("BackAndPause");
    // The sound switch has no input of its own: its tap area flips it.
    Engine::UiMethods::Register<TextToggle>("TextToggle.Flip", &TextToggle::Flip);
}

}  // namespace Skyvane
