/*
 * Queues analytics events in memory and appends them to a file in batches. ReportEvent checks an
 * event, stamps it with the time and buffers it; Send joins the whole buffer into one block of
 * text and clears it once the block is written, or at once when no output is set. Both work on a
 * single State shared by the process, without a lock, so calls from several threads must not
 * overlap.
 */
#include "engine/sdk/Analytics.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <deque>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.hpp"

namespace Skyvane::Engine {
namespace {

struct Event {
    std::string name;
    Analytics::Params params;
    // Fixed when the event is reported, so an event kept for a later Send still carries its
    // original time.
    std::string utc;
};

struct State {
    std::deque<Event> buffered;
    std::filesystem::path output;
    Analytics::Clock clock;
    // Limits the no-output message to one until Reset.
    bool warnedNoOutput = false;
};

State& state() {
    static State s;
    return s;
}

std::string utcText(std::chrono::system_clock::time_point when) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    // The text is 20 characters long, as in 2026-12-23T13:47:31Z, so it fits with its terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

nlohmann::ordered_json lineOf(const Event& e) {
    return {{"name", e.name}, {"params", e.params}, {"utc", e.utc}};
}

// Appends bytes as a whole or not at all: a short write (a full disk) is cut off again, so the file never holds
// half a line for the next run to glue its first event onto. Returns what went wrong, or "" when written.
std::string appendWhole(const std::filesystem::path& file, const std::string& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    struct stat before {};
    // The size before writing is the point the file is cut back to if the append fails.
    if (::fstat(fd, &before) != 0) {
        // Copied before close, which may overwrite errno.
        const std::string why = std::strerror(errno);
        ::close(fd);
        return why;
    }
    size_t done = 0;
    std::string why;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before it wrote anything, so the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too; otherwise the loop could spin without progress.
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing written";
            break;
        }
        // write may take just a part: if 300 of 500 bytes go out, the next call starts at offset
        // 300 with 200 left.
        done += static_cast<size_t>(n);
    }
    if (!why.empty() && done > 0 && ::ftruncate(fd, before.st_size) != 0)
        why += "; and the part written could not be taken back: " + std::string(std::strerror(errno));
    ::close(fd);
    return why;
}

// A file whose last line has no end (a power cut or a full disk mid-write in an earlier run) is cut back to its
// last complete line, so every line parses and the next event starts a line of its own.
void cutTornLine(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0) return;
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets failbit without eofbit; the file is then left alone.
    if (!in.eof() && in.fail()) return;
    if (text.empty() || text.back() == '\n') return;
    // For the bytes a, newline, b, c the last newline is at index 1, so keep is 2 and "bc" is cut.
    // Without a newline the whole file is one torn line and keep is 0.
    const size_t keep = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
    std::filesystem::resize_file(file, keep, ec);
    if (ec) {
        Log::Error("analytics: " + file.string() + " ends in a torn line that cannot be cut off: " + ec.message());
        return;
    }
    Log::Warn("analytics: " + file.string() + " ended in a torn line (" + std::to_string(text.size() - keep) +
              " bytes); cut it back to the last complete line");
}

void trace(const Event& e) { Log::Trace("analytics", {{"name", e.name}, {"params", e.params}}); }

}  // namespace

void Analytics::ReportEvent(const std::string& name, Params params) {
    // A null value, such as a default-constructed Params, counts as no parameters and is stored as
    // {}.
    if (params.is_null()) params = Params::object();
    // All checks come before the push, so a rejected event leaves the buffer unchanged.
    if (!params.is_object()) throw std::invalid_argument("analytics event \"" + name + "\": parameters are not a map");
    for (const auto& [key, value] : params.items())
        if (!value.is_number() && !value.is_string())
            throw std::invalid_argument("analytics event \"" + name + "\": parameter \"" + key +
                                        "\" is not a number or a string");
    State& s = state();
    auto now = s.clock ? s.clock() : std::chrono::system_clock::now();
    s.buffered.push_back({name, std::move(params), utcText(now)});
    // Each call adds one event, so removing one restores the limit: the 1001st pushes out the
    // oldest.
    if (s.buffered.size() > MaxBuffered) {
        Log::Warn("analytics: buffer full, dropping event \"" + s.buffered.front().name + "\"");
        s.buffered.pop_front();
    }
}

void Analytics::Send() {
    State& s = state();
    if (s.buffered.empty()) return;
    if (s.output.empty()) {
        if (!s.warnedNoOutput) Log::Info("analytics: no output file set; events are traced only");
        s.warnedNoOutput = true;
        // These events leave the buffer without reaching a file, so an output set later will not
        // receive them.
        for (const Event& e : s.buffered) trace(e);
        s.buffered.clear();
        return;
    }
    std::string lines;
    // dump() without an indent escapes line breaks inside strings, so each event takes exactly one
    // line.
    for (const Event& e : s.buffered) lines += lineOf(e).dump() + "\n";

    std::error_code ec;
    // ec is not checked here: if the folder cannot be created, the open in appendWhole fails and
    // gives the reason.
    if (s.output.has_parent_path()) std::filesystem::create_directories(s.output.parent_path(), ec);
    const std::string failure = appendWhole(s.output, lines);
    if (!failure.empty()) {
        Log::Error("analytics: cannot write " + s.output.string() + " (" + failure + "); keeping " +
                   std::to_string(s.buffered.size()) + " event(s) for the next send");
        return;
    }
    // Traced after the write has succeeded, so events kept for a retry are not traced twice.
    for (const Event& e : s.buffered) trace(e);
    s.buffered.clear();
}

void Analytics::SetOutput(std::filesystem::path file) {
    if (!file.empty()) cutTornLine(file);
    state().output = std::move(file);
}

void Analytics::SetDataDir(const std::filesystem::path& dir) { SetOutput(dir / "analytics.jsonl"); }

// Refers into the shared state, so a later SetOutput or Reset changes what the caller sees through
// it.
const std::filesystem::path& Analytics::Output() { return state().output; }

void Analytics::SetClock(Clock clock) { state().clock = std::move(clock); }

size_t Analytics::Pending() { return state().buffered.size(); }

void Analytics::Reset() { state() = State{}; }

}  // namespace Skyvane::Engine
