/*
 * Ties each concrete UI component class to the string that scene files use for it. The shared
 * bases, such as the graphic and layout group classes, get no entry because only the concrete
 * widgets are created by name. Methods that buttons call are registered separately, through
 * UiMethods.
 */
#include "engine/ui/UiRegistration.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Dropdown.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/SafeArea.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/TapTarget.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiRect.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

namespace Skyvane::Engine {

void RegisterUiComponents() {
    // These strings are part of the scene format: changing one breaks the scenes that use it, even
    // if the class keeps its name. A new component needs its own line here before a scene can name
    // it.
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<UiRect>("UiRect");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<Dropdown>("Dropdown");
    ComponentRegistry::Register<TapTarget>("TapTarget");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<SafeArea>("SafeArea");
}

}  // namespace Skyvane::Engine
