#include "game/ui/BackAndPause.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Services.hpp"
#include "engine/scene/AppLifecycle.hpp"
#include "game/core/GameData.hpp"
#include "game/core/UIScreens.hpp"
#include "game/ui/AuthorsScreen.hpp"
#include "game/ui/LoadingScreen.hpp"
#include "game/ui/OptionsScreen.hpp"
#include "game/ui/PauseScreen.hpp"

namespace Skyvane {
namespace {

bool Showing(const Engine::Component* screen) { return screen && screen->gameObject().activeInHierarchy(); }

}  // namespace

void BackAndPause::Start() {
    Engine::Ref<BackAndPause> self(this);
    Engine::AppLifecycle::SetBackHandler([self] {
        BackAndPause* s = self.get();
        return s ? s->OnBack() : false;
    });
    Engine::AppLifecycle::SetPauseListener([self] {
        if (BackAndPause* s = self.get()) s->PauseRace();
    });
    // Wired here: the paused state's own components never start, since no game time runs while it shows.
    if (PauseScreen && PauseScreen->ResumeTap) PauseScreen->ResumeTap->AddListener([self] {
        if (BackAndPause* s = self.get()) s->OnResumeTap();
    });
    _registered = true;
}

void BackAndPause::OnDestroy() {
    if (!_registered) return;
    Engine::AppLifecycle::SetBackHandler(nullptr);
    Engine::AppLifecycle::SetPauseListener(nullptr);
}

UI* BackAndPause::RootUI() const { return gameObject().GetComponent<UI>(); }

bool BackAndPause::RaceUnderWay() {
    auto data = Engine::Services::Get<GameData>();
    return data && data->State == GameState::Fly;
}

bool BackAndPause::PauseRace() {
    if (!PauseScreen || !RaceUnderWay()) return false;
    PauseScreen->Show(true);
    Engine::AppLifecycle::HoldPause();
    return true;
}

void BackAndPause::OnResumeTap() {
    if (PauseScreen) PauseScreen->Show(false);
    Engine::AppLifecycle::Resume();
}

bool BackAndPause::OnBack() {
    UI* ui = RootUI();
    if (!ui) return false;
    if (Showing(ui->DebugScreen.get())) {
        ui->DebugScreen->Show(false);
        return true;
    }
    // Back on the paused race, as on the menu, leaves the app.
    if (Showing(PauseScreen.get())) return false;
    if (auto* authors = dynamic_cast<AuthorsScreen*>(ui->AuthorsScreen.get()); Showing(authors)) {
        authors->OnBackButton();
        return true;
    }
    if (auto* options = dynamic_cast<OptionsScreen*>(ui->OptionsScreen.get()); Showing(options)) {
        options->OnBackButton();
        return true;
    }
    if (Showing(ui->SkinScreen.get())) {
        ui->SkinScreen->OnBackClick();
        return true;
    }
    if (EggScreen* egg = ui->EggScreen.get(); Showing(egg)) {
        // Back goes on as the egg's own button does, once that button is there; while it hatches, Back waits.
        if (Showing(egg->NextLevelTap.get())) egg->OnNextLevel();
        return true;
    }
    auto loading = Engine::Services::Get<LoadingScreen>();
    if (Engine::IsAlive(loading) && Showing(loading.get())) return false;
    if (PauseRace()) return true;
    if (Showing(ui->MenuScreen.get())) return false;
    // A race that is ending (a crash, the landing, a result) plays on; Back waits for the next screen.
    return true;
}

}  // namespace Skyvane
