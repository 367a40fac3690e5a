/*
 * Shows one button per configured skin, lets the player fly the owned ones, and plays the sweep
 * that hands out a new skin. Buttons are built on the first show and refreshed from the progress
 * record on later ones. GiveSkin stores the skin in _pendingGrant, and CompleteGrant turns it into
 * an owned, flown skin exactly once, whether the sweep ends, the screen closes or another grant
 * arrives.
 */
#include "game/ui/SkinScreen.hpp"

#include <algorithm>
#include <memory>

#include "engine/assets/Assets.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Services.hpp"
#include "engine/ecs/World.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/core/UIScreens.hpp"
#include "game/ui/SkinButton.hpp"

namespace Skyvane {
namespace {

// The race's progress record: the running level's, else one read from the store (between levels).
std::shared_ptr<GameProgress> CurrentProgress() {
    if (auto data = Engine::Services::Get<GameData>()) return data->GameProgress;
    auto progress = std::make_shared<GameProgress>();
    auto configuration = Engine::Services::Get<Configuration>();
    // The skin count goes along when the configuration lists birds; otherwise Restore is told that
    // it is unknown.
    progress->UnlockedSkins.Restore(configuration && configuration->Birds
                                        ? std::optional<int32_t>(configuration->Birds->Count())
                                        : std::nullopt);
    return progress;
}

// Makes `skin` the player's bird: replaced in the scene by the spawner, remembered for later levels.
void ChooseSkin(int32_t skin) {
    if (auto world = Engine::Services::Get<Engine::Ecs::World>()) {
        const Engine::Ecs::Entity request = world->NewEntity();
        world->Get<SpawnBirdEvent>(request) = SpawnBirdEvent{true, skin, 0};
    } else {
        Engine::Log::Warn("skin screen: no race world to replace the player's bird in");
    }
    // Done with or without a race world, so the choice is kept even when there is no bird to
    // replace.
    CurrentProgress()->SetCurrentBird(skin);
}

const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type) {
    // Tests the shape before indexing, so an object without a component list counts as having no
    // such component.
    if (!object.is_object() || !object.contains("components") || !object["components"].is_array()) return nullptr;
    for (const auto& c : object["components"])
        if (c.is_object() && c.value("type", std::string()) == type) return &c;
    return nullptr;
}

}  // namespace

void SkinScreen::Start() {
    Engine::Ref<SkinScreen> self(this);
    if (BackButton) BackButton->AddListener([self] {
        if (SkinScreen* s = self.get()) s->OnBackClick();
    });
}

// Covers the screen being switched off without Show(false), which would otherwise leave the grant
// pending.
void SkinScreen::OnDisable() { CompleteGrant(); }

void SkinScreen::OnDestroy() { CompleteGrant(); }

void SkinScreen::Show(bool state) {
    // A grant the player walks away from is finished now: the egg it came from is already gone.
    if (!state) CompleteGrant();
    Screen::Show(state);
    if (!state) return;
    if (LockedHint) LockedHint->SetActive(false);
    if (_buttons.empty()) CreateButtons();
    UpdateButtonStates();
}

std::string SkinScreen::SkinIcon(const Engine::TemplateRef& model) {
    // An empty result means no picture: the model is unset, its file does not exist, or neither it
    // nor the template it copies names an icon. Only the first object of a file is examined.
    if (model.empty() || !Engine::Assets::Exists(model.path)) return {};
    const nlohmann::json& file = Engine::Assets::ReadJson(model.path);
    if (!file.contains("objects") || !file["objects"].is_array() || file["objects"].empty()) return {};
    const nlohmann::json& root = file["objects"][0];
    if (const nlohmann::json* view = FindComponent(root, "BirdView"))
        if (view->contains("Icon") && (*view)["Icon"].is_string()) return (*view)["Icon"].get<std::string>();
    // A model that is itself a copy of another template takes that one's picture unless it names its own.
    if (root.contains("template") && root["template"].is_string())
        return SkinIcon(Engine::TemplateRef{root["template"].get<std::string>()});
    return {};
}

void SkinScreen::CreateButtons() {
    auto configuration = Engine::Services::Get<Configuration>();
    if (!configuration) throw std::logic_error("SkinScreen: no Configuration is registered");
    const auto& models = configuration->Birds->Prefabs;
    Engine::Transform* root = Root.get() ? Root.get() : &transform();
    for (size_t i = 0; i < models.size(); ++i) {
        SkinButton& button = Engine::SceneLoader::Instantiate<SkinButton>(Prefab, root);
        // Index equals the position in both Prefabs and _buttons; UpdateButtonStates and Grant
        // rely on that when they use a skin number as a button position.
        button.Index = static_cast<int32_t>(i);
        if (button.Icon) button.Icon->SetSprite(SkinIcon(models[i]));
        Engine::Ref<SkinScreen> self(this);
        button.Clicked.push_back([self](SkinButton& clicked) {
            if (SkinScreen* s = self.get()) s->OnSkinClicked(clicked);
        });
        _buttons.emplace_back(&button);
    }
}

void SkinScreen::UpdateButtonStates() {
    auto data = Engine::Services::Get<GameData>();
    if (!data) throw std::logic_error("SkinScreen: no GameData is registered");
    const auto& received = data->GameProgress->UnlockedSkins.ReceivedSkins();
    const int32_t flown = data->GameProgress->CurrentBird();
    for (size_t i = 0; i < _buttons.size(); ++i) {
        // With skins 0 and 2 received and 2 flown, buttons 0 and 2 get the owned look, 2 alone is
        // marked, and 1 and 3 look locked. Money merely selects the locked look here;
        // RewardedBlock would give the same.
        const bool owned = std::find(received.begin(), received.end(), static_cast<int32_t>(i)) != received.end();
        _buttons[i]->Set(owned ? ButtonState::Unlocked : ButtonState::Money);
        _buttons[i]->SetSelected(owned && static_cast<int32_t>(i) == flown);
    }
}

void SkinScreen::OnSkinClicked(SkinButton& button) {
    const auto& received = CurrentProgress()->UnlockedSkins.ReceivedSkins();
    if (std::find(received.begin(), received.end(), button.Index) == received.end()) {
        // Flying a skin that was never won would make the egg worth nothing.
        button.DoPunch();
        if (LockedHint) LockedHint->SetActive(true);
        return;
    }
    if (LockedHint) LockedHint->SetActive(false);
    ChooseSkin(button.Index);
    // UpdateButtonStates throws without GameData, so between levels the choice is stored but the
    // marks are left as they are.
    if (Engine::Services::Get<GameData>()) UpdateButtonStates();
}

void SkinScreen::OnBackClick() {
    Show(false);
    UI::Registered().MenuScreen->Show(true);
}

void SkinScreen::GiveSkin(int32_t index) {
    auto configuration = Engine::Services::Get<Configuration>();
    // Without a configuration the count is 0 and every index is refused. With 5 skins, 0 to 4 pass
    // and 5 is refused.
    const int32_t count = configuration && configuration->Birds ? configuration->Birds->Count() : 0;
    if (index < 0 || index >= count) {
        Engine::Log::Error("skin grant refused: there is no skin " + std::to_string(index) + " (the game has " +
                           std::to_string(count) + ")");
        return;
    }
    // One grant at a time: an earlier one still sweeping is finished first.
    StopAllRoutines();
    CompleteGrant();
    _pendingGrant = index;
    if (!gameObject().activeInHierarchy()) {
        CompleteGrant();  // nobody would see the sweep
        return;
    }
    StartRoutine(Grant(index));
}

void SkinScreen::CompleteGrant() {
    if (!_pendingGrant) return;
    const int32_t skin = *_pendingGrant;
    // Cleared before the skin is handed out, so a further call, such as the one from OnDisable,
    // finds nothing to do.
    _pendingGrant.reset();
    CurrentProgress()->UnlockedSkins.Add(skin);
    ChooseSkin(skin);
}

Engine::Routine SkinScreen::Grant(int32_t skinIndex) {
    co_await Engine::NextFrame{};
    // Punches the buttons one after another up to and including the won skin: for skin 3 at 0.3
    // seconds each, four punches take about 1.2 seconds. The second bound ends the sweep at the
    // last button, or at once when none were built.
    for (int32_t i = 0; i <= skinIndex && i < static_cast<int32_t>(_buttons.size()); ++i) {
        const float seconds = _buttons[static_cast<size_t>(i)]->DoPunch();
        co_await Engine::WaitSeconds{seconds};
    }
    // The skin is handed out before the states are refreshed, so the new button turns to its owned
    // look before the menu returns. The Show(false) inside OnBackClick then finds no grant
    // pending.
    CompleteGrant();
    co_await Engine::NextFrame{};
    UpdateButtonStates();
    OnBackClick();
}

}  // namespace Skyvane
