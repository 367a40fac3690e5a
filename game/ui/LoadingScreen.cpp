#include "game/ui/LoadingScreen.hpp"

#include "engine/core/FatalError.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Services.hpp"
#include "engine/prefs/Preferences.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/StoredValue.hpp"

namespace Skyvane {
namespace {
std::shared_ptr<LoadingScreen> Registered() {
    auto screen = Engine::Services::Get<LoadingScreen>();
    return Engine::IsAlive(screen) ? screen : nullptr;
}

std::string WithLineBreaks(std::string quote) {
    for (size_t at = quote.find("\\n"); at != std::string::npos; at = quote.find("\\n", at + 1)) quote.replace(at, 2, "\n");
    return quote;
}
}  // namespace

void LoadingScreen::DoShow(std::function<void()> callback) {
    if (auto screen = Registered()) screen->Show(std::move(callback));
}

void LoadingScreen::Hide() {
    if (auto screen = Registered(); screen && !screen->_problem) screen->SetCanHide(true);
}

void LoadingScreen::ShowProblem(const std::string& message) {
    // The game cannot go on past this: the programs end with the message once the frame is over.
    Engine::FatalError::Raise(message);
    auto screen = Registered();
    if (!screen) return;
    screen->_problem = true;
    screen->_fadingOut = false;
    screen->_quoteUp = false;
    screen->SetCanHide(false);
    screen->_callback = nullptr;
    Engine::Tweens::Kill(screen->_fade);
    screen->gameObject().SetActive(true);
    screen->SetAlpha(1.0f);
    if (screen->Label) screen->Label->SetText(message);
}

void LoadingScreen::Show(std::function<void()> callback) {
    _callback = std::move(callback);
    Show(true);
}

void LoadingScreen::Show(bool state) {
    if (state) {
        ShowDelay(Delay);
        return;
    }
    // Fade out. The pending callback goes first, so a fade-in still under way cannot run it.
    _callback = nullptr;
    _fadingOut = true;
    _quoteUp = false;
    Engine::Tweens::Kill(_fade);
    SetAlpha(1.0f);
    _fade = Engine::Tweens::To(1.0f, 0.0f, FadeTime, [this](float a) { SetAlpha(a); }, [this] { OnFadeFull(); }, 0.0f,
                               &EaseCurve, this);
}

void LoadingScreen::ShowDelay(float delay) {
    // A cover that is up, opaque and not yet released keeps the quote on it: at start-up the screen's own first show
    // and the boot's level load come a frame apart, and the player should read one quote, not see it swapped.
    const bool keepQuote = _quoteUp && gameObject().activeSelf() && CanvasGroup && CanvasGroup->alpha >= 1.0f;
    SetCanHide(false);
    _problem = false;
    _fadingOut = false;
    if (!keepQuote) ShowNextQuote();
    // A cover already up stays up: it fades in from where it is (an opaque one stays opaque, one fading out turns
    // back), so the screens behind it never flash through. A hidden one starts transparent.
    const float from = gameObject().activeSelf() && CanvasGroup ? CanvasGroup->alpha : 0.0f;
    gameObject().SetActive(true);
    SetAlpha(from);
    Engine::Tweens::Kill(_fade);
    _fade = Engine::Tweens::To(from, 1.0f, FadeTime * (1.0f - from), [this](float a) { SetAlpha(a); },
                               [this] { OnShowComplete(); }, delay, &EaseCurve, this);
}

void LoadingScreen::ShowNextQuote() {
    if (Quotes.empty()) {
        // Without a quote there is no loading screen, and without it no level is ever loaded.
        const std::string message = "the loading screen has no quotes: " +
                                    (QuotesText.path.empty() ? std::string("its quotes text is empty")
                                                             : QuotesText.path + " holds no line of text");
        Engine::FatalError::Raise(message);
        throw std::runtime_error(message);
    }
    int q = QuoteNumber();
    int count = static_cast<int>(Quotes.size());
    int index = ((q % count) + count) % count;
    if (Label) Label->SetText(WithLineBreaks(Quotes[static_cast<size_t>(index)]));
    Engine::Log::Trace("quote", {{"index", index}});
    SetQuoteNumber(StoredValue::Next(q));
    _quoteUp = true;
}

void LoadingScreen::OnShowComplete() {
    // The callback stays stored: a later fade-in without a new one would run it again, as the flow expects.
    if (_callback) _callback();
}

void LoadingScreen::OnFadeFull() { gameObject().SetActive(false); }

void LoadingScreen::Click() {
    // One tap dismisses. Taps during the fade-out are ignored: restarting it from opaque would keep a player who
    // taps again and again behind the screen for as long as they tap.
    if (CanHide && !_fadingOut) Show(false);
}

void LoadingScreen::SetCanHide(bool canHide) {
    CanHide = canHide;
    if (canHide) _quoteUp = false;  // released: the next show is a new cover with a new quote
    if (Prompt) Prompt->SetActive(canHide);
}

void LoadingScreen::SetAlpha(float alpha) {
    if (CanvasGroup) CanvasGroup->alpha = alpha;
}

std::vector<std::string> LoadingScreen::ParseQuotes(const std::string& text) {
    std::vector<std::string> quotes;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Every carriage return at the end goes: a line of nothing but them is no quote (an empty screen).
        while (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) quotes.push_back(line);
        start = end + 1;
    }
    return quotes;
}

void LoadingScreen::Parse() { Quotes = ParseQuotes(QuotesText.text); }

int LoadingScreen::QuoteNumber() const { return StoredValue::ReadInt("Quote", StoredValue::IntRule{}); }
void LoadingScreen::SetQuoteNumber(int value) { Engine::Preferences::Store().SetInt("Quote", value); }

void LoadingScreen::Awake() {
    // The quotes are parsed when the asset loads; a list stored with the screen wins.
    if (Quotes.empty()) Parse();
    if (TapArea) TapArea->AddListener([this] { Click(); });
}

void LoadingScreen::Start() {
    if (auto other = Registered(); other && other.get() != this) {
        _duplicate = true;
        Engine::SceneManager::Instance().Destroy(&gameObject());
        return;
    }
    Engine::Services::Register<LoadingScreen>(std::static_pointer_cast<LoadingScreen>(shared_from_this()));
    Engine::SceneManager::Instance().DontDestroyOnLoad(gameObject());
    ShowDelay(0.0f);
}

void LoadingScreen::OnDestroy() {
    Engine::Tweens::KillOwner(this);
    auto registered = Engine::Services::Get<LoadingScreen>();
    if (registered.get() == this) Engine::Services::Unregister<LoadingScreen>();
}

}  // namespace Skyvane
