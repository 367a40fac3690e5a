// CollectionState: a persisted list of ints under one preference key, stored as "0;1;2;5;".
// Restore() reads it back; Add(i) appends a new value and writes the list at once.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Skyvane {

class CollectionState {
public:
    explicit CollectionState(std::string key) : Key(std::move(key)) {}

    // The values in the order they were added.
    const std::vector<int32_t>& ReceivedSkins() const { return _receivedSkins; }

    // Replaces the list with the stored one (default "0"). Empty pieces are skipped. Pieces that are not usable
    // (not a decimal 32-bit integer, negative, at or above indexLimit when given, a repeat) are dropped with one
    // warning; the stored text is then kept aside and replaced by the cleaned list.
    void Restore(std::optional<int32_t> indexLimit = std::nullopt);
    // Appends index and saves, unless the list already holds it (then nothing is written).
    void Add(int32_t index);

private:
    void Save();

    std::vector<int32_t> _receivedSkins;
    std::string Key;
};

}  // namespace Skyvane
