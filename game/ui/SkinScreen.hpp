// SkinScreen: one button per skin, made on first show under Root; choosing one flies that skin from now on.
// GiveSkin(i) plays the grant of a hatched skin: a punch sweeps the buttons up to i, then the skin is owned and chosen.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Routine.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/Screen.hpp"

namespace Skyvane {

class SkinButton;
class GameData;

class SkinScreen : public Screen {
public:
    Engine::Ref<Engine::Button> BackButton;
    Engine::TemplateRef Prefab;              // the SkinButton template
    Engine::Ref<Engine::Transform> Root;     // the buttons' container; its layout comes from the scene
    Engine::Ref<Engine::GameObject> LockedHint;  // says how a locked skin is won; shown after a tap on one

    template <class F>
    void Reflect(F& f) {
        f("BackButton", BackButton);
        f("Prefab", Prefab);
        f("Root", Root);
        f("LockedHint", LockedHint);
    }

    // Shows or hides the screen. Showing makes the buttons on first use and refreshes their looks.
    // Hiding while a grant is still sweeping completes that grant at once, so a hatched skin is never lost.
    void Show(bool state) override;
    // Owned look for every received skin, locked look for the others; the skin the player flies is marked.
    void UpdateButtonStates();
    // An owned skin becomes the player's bird: a spawn request for the player with that skin, and the stored
    // current bird. A locked one is refused: its button shakes and the screen says how skins are won.
    void OnSkinClicked(SkinButton& button);
    // Starts the grant of skin `index`. An index that names no skin is refused (logged) and grants nothing.
    void GiveSkin(int32_t index);
    // Hides this screen and shows the menu.
    void OnBackClick();

    const std::vector<Engine::Ref<SkinButton>>& buttons() const { return _buttons; }
    // The skin whose grant is under way, if any.
    std::optional<int32_t> pendingGrant() const { return _pendingGrant; }

    // The picture name of a skin model: its BirdView's Icon in the template file ("" when it has none or the
    // file is missing).
    static std::string SkinIcon(const Engine::TemplateRef& model);

    void Start() override;
    // Switched off or destroyed mid-sweep (by any means): the grant completes at once.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateButtons();
    Engine::Routine Grant(int32_t skinIndex);
    // Adds the pending skin to the collection and chooses it; nothing when no grant is pending.
    void CompleteGrant();

    std::vector<Engine::Ref<SkinButton>> _buttons;
    std::optional<int32_t> _pendingGrant;
};

}  // namespace Skyvane
