#include "engine/platform/web/WebInput.hpp"

#include <algorithm>
#include <cctype>
#include <map>


namespace Skyvane::Engine {

void WebInput::SetSizes(double cssWidth, double cssHeight, int pixelWidth, int pixelHeight) {
    _cssWidth = std::max(cssWidth, 1.0);
    _cssHeight = std::max(cssHeight, 1.0);
    _pixelWidth = std::max(pixelWidth, 1);
    _pixelHeight = std::max(pixelHeight, 1);
    _fingers.SetScreenSize(_pixelWidth, _pixelHeight);
}

glm::vec2 WebInput::ToPixels(double cssX, double cssY) const {
    // The browser counts CSS pixels from the top-left; the game wants drawing pixels from the bottom-left.
    double x = cssX * static_cast<double>(_pixelWidth) / _cssWidth;
    double y = (1.0 - cssY / _cssHeight) * static_cast<double>(_pixelHeight);
    return glm::vec2(static_cast<float>(x), static_cast<float>(y));
}

FingerTracker::Source WebInput::SourceOf(long source) {
    return source == MouseSource ? FingerTracker::Mouse : FingerTracker::Source{0, static_cast<int64_t>(source)};
}

void WebInput::PointerDown(long source, double cssX, double cssY) { _fingers.Down(SourceOf(source), ToPixels(cssX, cssY)); }

void WebInput::PointerMove(long source, double cssX, double cssY) { _fingers.Move(SourceOf(source), ToPixels(cssX, cssY)); }

void WebInput::PointerUp(long source, double cssX, double cssY, bool canceled) {
    _fingers.Up(SourceOf(source), ToPixels(cssX, cssY), canceled);
}

void WebInput::MouseHover(double cssX, double cssY) { _fingers.Hover(ToPixels(cssX, cssY)); }

std::string WebInput::KeyName(const std::string& key, const std::string& code) {
    // Names as the desktop build reports them, so game code reads one set of names.
    static const std::map<std::string, std::string> byCode = {
        {"ShiftLeft", "left shift"},  {"ShiftRight", "right shift"}, {"ControlLeft", "left ctrl"},
        {"ControlRight", "right ctrl"}, {"AltLeft", "left alt"},       {"AltRight", "right alt"},
    };
    static const std::map<std::string, std::string> byKey = {
        {" ", "space"},         {"ArrowUp", "up"},          {"ArrowDown", "down"}, {"ArrowLeft", "left"},
        {"ArrowRight", "right"}, {"Enter", "return"},        {"Escape", "escape"},  {"Backspace", "backspace"},
        {"Tab", "tab"},         {"Delete", "delete"},       {"Spacebar", "space"},
    };
    if (auto it = byCode.find(code); it != byCode.end()) return it->second;
    if (auto it = byKey.find(key); it != byKey.end()) return it->second;
    std::string name = key;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Single characters and function keys ("f1".."f12") pass through; other named keys are not the game's.
    bool function = name.size() >= 2 && name.size() <= 3 && name[0] == 'f' &&
                    std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return std::isdigit(c); });
    if (name.size() == 1 || function) return name;
    return "";
}

bool WebInput::Key(const std::string& key, const std::string& code, bool down, bool repeat) {
    std::string name = KeyName(key, code);
    if (name.empty()) return false;
    if (!repeat) _fingers.Key(name, down);
    // Space and the arrows would scroll the page; function keys stay the browser's (reload, tools).
    return name == "space" || name == "up" || name == "down" || name == "left" || name == "right";
}

}  // namespace Skyvane::Engine
