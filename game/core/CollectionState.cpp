#include "game/core/CollectionState.hpp"

#include <algorithm>
#include <string_view>

#include "engine/prefs/Preferences.hpp"
#include "game/core/DecimalText.hpp"

namespace Skyvane {

void CollectionState::Restore() {
    _receivedSkins.clear();
    const std::string text = Engine::Preferences::Store().GetString(Key, "0");
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t cut = rest.find(';');
        const std::string_view piece = rest.substr(0, cut);
        if (auto value = DecimalText::ParseInt32(piece)) _receivedSkins.push_back(*value);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
}

void CollectionState::Add(int32_t index) {
    if (std::find(_receivedSkins.begin(), _receivedSkins.end(), index) != _receivedSkins.end()) return;
    _receivedSkins.push_back(index);
    Save();
}

void CollectionState::Save() {
    std::string text;
    for (int32_t value : _receivedSkins) text += std::to_string(value) + ";";
    Engine::Preferences::Store().SetString(Key, text);
}

}  // namespace Skyvane
