// LoadingScreen: the full-screen curtain with a quote behind which every level change happens.
// It fades in (a cover already up stays up, so the app starts behind an opaque one), runs the load once opaque,
// survives the scene change and fades out on a tap once the level allows.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/FieldReader.hpp"
#include "engine/tween/Curve.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TapTarget.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Screen.hpp"

namespace Skyvane {

class LoadingScreen : public Screen {
public:
    Engine::TextAsset QuotesText;               // one quote per line; "\n" (backslash, n) breaks a line
    Engine::Ref<Engine::Text> Label;
    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    float FadeTime = 0.5f;
    float Delay = 0.0f;
    Engine::Curve EaseCurve = Engine::Curve::EaseInOut();
    std::vector<std::string> Quotes;
    bool CanHide = false;
    // The control whose tap calls Click (a full-screen tap target).
    Engine::Ref<Engine::TapTarget> TapArea;
    // "Tap to continue": shown only while a tap would lift the screen.
    Engine::Ref<Engine::GameObject> Prompt;

    // Shows the registered screen and runs callback once it is opaque; nothing happens without one.
    static void DoShow(std::function<void()> callback);
    // Lets a tap dismiss the registered screen (it does not start the fade-out).
    static void Hide();
    // A level that cannot be played: the screen stays up, opaque, showing `message` instead of a quote, and
    // no tap dismisses it until the next level load. The message is logged too.
    static void ShowProblem(const std::string& message);

    void Show(std::function<void()> callback);
    void Show(bool state) override;
    // A tap on the screen: fades out if allowed, else ignored.
    void Click();
    // The quotes of QuotesText: split at newlines, empty lines dropped, in file order.
    void Parse();
    static std::vector<std::string> ParseQuotes(const std::string& text);

    int QuoteNumber() const;
    void SetQuoteNumber(int value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class F>
    void Reflect(F& f) {
        f("QuotesText", QuotesText);
        f("Label", Label);
        f("CanvasGroup", CanvasGroup);
        f("FadeTime", FadeTime);
        f("Delay", Delay);
        f("EaseCurve", EaseCurve);
        f("Quotes", Quotes);
        f("TapArea", TapArea);
        f("Prompt", Prompt);
    }

    bool hasCallback() const { return static_cast<bool>(_callback); }

private:
    void ShowDelay(float delay);
    // Puts the next quote of the rotation on the label and counts it.
    void ShowNextQuote();
    void OnShowComplete();
    void OnFadeFull();
    void SetAlpha(float alpha);
    void SetCanHide(bool canHide);

    std::function<void()> _callback;
    Engine::Tweens::Handle _fade = 0;
    bool _duplicate = false;
    bool _problem = false;   // showing a level problem: not dismissable
    bool _fadingOut = false;  // dismissed: further taps change nothing until the next show
    bool _quoteUp = false;   // a quote is on the cover and the cover has not been released since
};

}  // namespace Skyvane
