// FilePreferenceStore: the desktop preference store, one JSON file in the user's data folder.
// Construct it with the file's path (the folder is created if missing); every change is written at once, atomically.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "engine/prefs/MemoryPreferenceStore.hpp"

namespace Skyvane::Engine {

// File format: {"Level":{"int":3},"Name":{"string":"..."}}, keys sorted.
// A change is written to "<file>.tmp" in the same folder, flushed to disk, then renamed over the file,
// so a crash or power cut mid-write leaves either the old or the new content, never a torn file.
// A file that cannot be read as that format is moved aside to "<file>.corrupt-<UTC time>" and the store
// starts empty. A failed write is logged as an error; the value stays set for this run and the file keeps
// its previous content. A file that reads but holds a value the game cannot use is copied aside before the
// game replaces that value (KeepAside).
class FilePreferenceStore : public PreferenceStore {
public:
    // The last step of a write: move the flushed temporary file over the real one.
    // Tests replace it to stop a write just before the rename, as a crash would.
    using RenameStep = std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)>;

    explicit FilePreferenceStore(std::filesystem::path file);

    ValueType TypeOf(const std::string& key) const override { return _values.TypeOf(key); }
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    // Copies the file as it is to "<file>.unusable-<UTC time>", once per run: later calls find every value that
    // could still be unusable in that first copy, since the game only ever replaces such values with sound ones.
    void KeepAside(const std::string& key) override;

    // The file's text as values; throws std::exception saying what is wrong when it is not the format above.
    static MemoryPreferenceStore::Entries Parse(const std::string& text);
    // Values as the file's text; Parse(Serialize(v)) == v.
    static std::string Serialize(const MemoryPreferenceStore::Entries& entries);

    const std::filesystem::path& File() const { return _file; }
    void SetRenameStep(RenameStep step) { _rename = std::move(step); }
    // The default rename step: rename(2), then flush the folder so the new name itself is durable.
    static void RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

private:
    void Load();
    void MoveAside(const std::string& reason);
    void Write();

    std::filesystem::path _file;
    MemoryPreferenceStore _values;
    RenameStep _rename = &FilePreferenceStore::RenameDurably;
    bool _keptAside = false;
};

}  // namespace Skyvane::Engine
