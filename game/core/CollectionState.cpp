/*
 * Keeps the received skin numbers in memory and in the preferences, as text such as "0;3;".
 * Restore replaces the list from that text and Add appends to it, both through Save, which writes
 * the whole list. Restore must therefore come first, or an Add would overwrite the stored skins.
 */
#include "game/core/CollectionState.hpp"

#include <algorithm>
#include <string_view>

#include "engine/prefs/Preferences.hpp"
#include "game/core/DecimalText.hpp"
#include "game/core/StoredValue.hpp"

namespace Skyvane {
namespace {
constexpr size_t DroppedShownLength = 80;
}  // namespace

void CollectionState::Restore(std::optional<int32_t> indexLimit) {
    _receivedSkins.clear();
    const std::string text = StoredValue::ReadText(Key, "0");
    std::string dropped;
    std::string_view rest = text;
    // With a limit of 8, "0;3;3;9" keeps 0 and 3 and reports "a second 3, 9". Empty pieces are
    // skipped without a report.
    while (!rest.empty()) {
        const size_t cut = rest.find(';');
        const std::string_view piece = rest.substr(0, cut);
        const auto value = DecimalText::ParseInt32(piece);
        const bool repeat = value && std::find(_receivedSkins.begin(), _receivedSkins.end(), *value) != _receivedSkins.end();
        if (value && *value >= 0 && (!indexLimit || *value < *indexLimit) && !repeat) {
            _receivedSkins.push_back(*value);
        } else if (!piece.empty()) {
            dropped += (dropped.empty() ? "" : ", ") + std::string(repeat ? "a second " : "") + std::string(piece);
        }
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    // The text is rewritten only if something was dropped; that makes the loss permanent, so too
    // low a limit erases skins.
    if (dropped.empty()) return;
    if (dropped.size() > DroppedShownLength) dropped = dropped.substr(0, DroppedShownLength) + "...";
    StoredValue::ReportUnusable(Key, StoredValue::Quoted(text), "holds pieces that are not skins (" + dropped + ")",
                                "the rest");
    Save();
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
