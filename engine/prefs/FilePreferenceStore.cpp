/*
 * Keeps preferences in memory and mirrors them to one JSON file. Construction loads the file into
 * _values, and reads are answered from there without touching the disk. A set, or a delete of a
 * key that exists, changes _values first and then rewrites the whole file through Write, which
 * goes by way of a temporary file and the replaceable rename step. Load and save errors are logged
 * rather than passed to the caller, so the game runs on with the values in memory.
 */
#include "engine/prefs/FilePreferenceStore.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.hpp"

namespace Skyvane::Engine {
namespace fs = std::filesystem;
namespace {

// Takes the cause from errno, so nothing that may change errno can come between the failed call
// and this one.
[[noreturn]] void throwErrno(const std::string& what, const fs::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// Writes bytes to path and flushes them to the disk before returning.
void writeFlushed(const fs::path& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throwErrno("cannot create", path);
    size_t done = 0;
    // write may take fewer bytes than asked: with 100 due and 60 taken, the next call starts at
    // offset 60 with 40 left.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal arrived before any byte was written; done has not moved, so the same range
            // is tried again.
            if (errno == EINTR) continue;
            // close may overwrite errno, so the write's own error is put back before throwErrno
            // reads it.
            int saved = errno;
            ::close(fd);
            errno = saved;
            throwErrno("cannot write", path);
        }
        done += static_cast<size_t>(n);
    }
    // The data must be on the disk before the caller renames, or a power cut could leave the real
    // name pointing at incomplete content.
    if (::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        errno = saved;
        throwErrno("cannot flush", path);
    }
    // close can report a late write error, so its result also decides whether the save worked.
    if (::close(fd) != 0) throwErrno("cannot close", path);
}

// Whole seconds only, so two calls in the same second give the same text; callers add a counter
// when the name is taken.
std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

// All or nothing: one bad value throws and discards the entries gathered so far, so the whole text
// counts as unreadable.
MemoryPreferenceStore::Entries ParseEntries(const std::string& text) {
    nlohmann::json root = nlohmann::json::parse(text);  // throws on malformed JSON
    if (!root.is_object()) throw std::runtime_error("the top level is not an object");
    MemoryPreferenceStore::Entries entries;
    for (auto& [key, typed] : root.items()) {
        // Exactly one member is allowed, so {"int":1,"string":"a"} is refused instead of one type
        // being picked.
        if (!typed.is_object() || typed.size() != 1) throw std::runtime_error("\"" + key + "\" is not {\"int\":..} or {\"string\":..}");
        if (auto it = typed.find("int"); it != typed.end()) {
            // The range is checked in 64 bits before narrowing: 2147483648 is refused here instead
            // of turning into another number. 3.0 is refused too, since JSON text with a fraction
            // parses as a float.
            if (!it->is_number_integer() || it->get<long long>() < std::numeric_limits<int>::min() ||
                it->get<long long>() > std::numeric_limits<int>::max())
                throw std::runtime_error("\"" + key + "\".int is not a 32-bit integer");
            entries.emplace(key, it->get<int>());
        } else if (auto is = typed.find("string"); is != typed.end() && is->is_string()) {
            entries.emplace(key, is->get<std::string>());
        } else {
            throw std::runtime_error("\"" + key + "\" is not {\"int\":..} or {\"string\":..}");
        }
    }
    return entries;
}

std::string SerializeEntries(const MemoryPreferenceStore::Entries& entries) {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        if (const int* i = std::get_if<int>(&value))
            root[key] = {{"int", *i}};
        else
            root[key] = {{"string", std::get<std::string>(value)}};
    }
    // dump throws when a string is not valid UTF-8; Write catches that before the temporary file
    // is opened.
    return root.dump(1) + "\n";
}

}  // namespace

MemoryPreferenceStore::Entries FilePreferenceStore::Parse(const std::string& text) { return ParseEntries(text); }

std::string FilePreferenceStore::Serialize(const MemoryPreferenceStore::Entries& entries) {
    return SerializeEntries(entries);
}

FilePreferenceStore::FilePreferenceStore(fs::path file) : _file(std::move(file)) {
    std::error_code ec;
    if (_file.has_parent_path()) fs::create_directories(_file.parent_path(), ec);
    // Not fatal: the store still works in memory, and a later Write that fails logs its own error.
    if (ec) Log::Error("preferences: cannot create folder " + _file.parent_path().string() + ": " + ec.message());
    Load();
}

void FilePreferenceStore::Load() {
    std::error_code ec;
    if (!fs::exists(_file, ec)) return;  // first run: start empty
    if (fs::is_directory(_file, ec)) {
        // Not ours to move: a folder of that name is something a person made. Nothing can be saved over it.
        Log::Error("preferences: " + _file.string() + " is a folder, not a file; starting from defaults, and progress "
                   "cannot be saved until it is removed");
        return;
    }
    std::ifstream in(_file, std::ios::binary);
    if (!in) {
        Log::Error("preferences: cannot open " + _file.string() + "; starting from defaults");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        Log::Error("preferences: cannot read " + _file.string() + "; starting from defaults");
        return;
    }
    try {
        // Parse finishes before Replace runs, so text that throws leaves _values empty rather than
        // half filled.
        _values.Replace(Parse(text.str()));
    } catch (const std::exception& e) {
        MoveAside(e.what());
    }
}

// Keeps an unreadable file for a person to look at, so the next write cannot destroy it.
void FilePreferenceStore::MoveAside(const std::string& reason) {
    const std::string base = _file.string() + ".corrupt-" + utcStamp();
    fs::path aside = base;
    std::error_code ec;
    // Counts up to a free name (-1, -2 and so on), because a rename would replace an earlier file
    // kept under the same stamp.
    for (int n = 1; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(_file, aside, ec);
    if (ec) {
        Log::Error("preferences: " + _file.string() + " is unreadable (" + reason + ") and cannot be moved aside: " +
                   ec.message() + "; starting from defaults");
        return;
    }
    Log::Warn("preferences: " + _file.string() + " is unreadable (" + reason + "); moved it to " + aside.string() +
              " and starting from defaults");
}

// Must run before the value is replaced, since SetInt and SetString rewrite the file at once. The
// key only names the value in the log; the whole file is copied.
void FilePreferenceStore::KeepAside(const std::string& key) {
    if (_keptAside) return;
    // Set before the copy is tried, so a missing file or a failed copy also uses up this run's one
    // attempt.
    _keptAside = true;
    std::error_code ec;
    if (!fs::is_regular_file(_file, ec)) return;  // nothing on disk yet: the value came from this run
    const std::string base = _file.string() + ".unusable-" + utcStamp();
    fs::path copy = base;
    for (int n = 1; fs::exists(copy, ec); ++n) copy = base + "-" + std::to_string(n);
    fs::copy_file(_file, copy, ec);
    if (ec) {
        Log::Error("preferences: cannot keep a copy of " + _file.string() + " before replacing \"" + key + "\": " +
                   ec.message());
        return;
    }
    Log::Warn("preferences: kept " + _file.string() + " as it was in " + copy.string());
}

void FilePreferenceStore::RenameDurably(const fs::path& from, const fs::path& to) {
    // The swap is a single step only within one file system, which Write ensures by placing the
    // temporary file beside the real one.
    if (::rename(from.c_str(), to.c_str()) != 0) throwErrno("cannot rename to", to);
    // Flush the folder entry too; a failure here leaves a correct file that may not survive a power cut.
    fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void FilePreferenceStore::Write() {
    const fs::path temp = _file.string() + ".tmp";
    try {
        // The order matters: the temporary file is complete and flushed before _rename puts it in
        // place. If either throws before the swap, _file is untouched, and a leftover .tmp is
        // truncated by the next write.
        writeFlushed(temp, Serialize(_values.All()));
        _rename(temp, _file);
    } catch (const std::exception& e) {
        Log::Error(std::string("preferences: not saved: ") + e.what());
    }
}

bool FilePreferenceStore::HasKey(const std::string& key) const { return _values.HasKey(key); }

int FilePreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return _values.GetInt(key, defaultValue);
}

std::string FilePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return _values.GetString(key, defaultValue);
}

void FilePreferenceStore::SetInt(const std::string& key, int value) {
    _values.SetInt(key, value);
    Write();
}

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
    _values.SetString(key, value);
    Write();
}

void FilePreferenceStore::DeleteKey(const std::string& key) {
    // A missing key changes nothing, so the rewrite and its disk flush are skipped.
    if (!_values.HasKey(key)) return;
    _values.DeleteKey(key);
    Write();
}

}  // namespace Skyvane::Engine
