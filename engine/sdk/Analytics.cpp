#include "engine/sdk/Analytics.hpp"

#include <ctime>
#include <deque>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.hpp"

namespace Skyvane::Engine {
namespace {

struct Event {
    std::string name;
    Analytics::Params params;
    std::string utc;
};

struct State {
    std::deque<Event> buffered;
    std::filesystem::path output;
    Analytics::Clock clock;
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
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

nlohmann::ordered_json lineOf(const Event& e) {
    return {{"name", e.name}, {"params", e.params}, {"utc", e.utc}};
}

void trace(const Event& e) { Log::Trace("analytics", {{"name", e.name}, {"params", e.params}}); }

}  // namespace

void Analytics::ReportEvent(const std::string& name, Params params) {
    if (params.is_null()) params = Params::object();
    if (!params.is_object()) throw std::invalid_argument("analytics event \"" + name + "\": parameters are not a map");
    for (const auto& [key, value] : params.items())
        if (!value.is_number() && !value.is_string())
            throw std::invalid_argument("analytics event \"" + name + "\": parameter \"" + key +
                                        "\" is not a number or a string");
    State& s = state();
    auto now = s.clock ? s.clock() : std::chrono::system_clock::now();
    s.buffered.push_back({name, std::move(params), utcText(now)});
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
        for (const Event& e : s.buffered) trace(e);
        s.buffered.clear();
        return;
    }
    std::string lines;
    for (const Event& e : s.buffered) lines += lineOf(e).dump() + "\n";

    std::error_code ec;
    if (s.output.has_parent_path()) std::filesystem::create_directories(s.output.parent_path(), ec);
    std::ofstream out(s.output, std::ios::binary | std::ios::app);
    if (out) out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    if (out) out.flush();
    if (!out) {
        Log::Error("analytics: cannot write " + s.output.string() + "; keeping " + std::to_string(s.buffered.size()) +
                   " event(s) for the next send");
        return;
    }
    for (const Event& e : s.buffered) trace(e);
    s.buffered.clear();
}

void Analytics::SetOutput(std::filesystem::path file) { state().output = std::move(file); }

void Analytics::SetDataDir(const std::filesystem::path& dir) { SetOutput(dir / "analytics.jsonl"); }

const std::filesystem::path& Analytics::Output() { return state().output; }

void Analytics::SetClock(Clock clock) { state().clock = std::move(clock); }

size_t Analytics::Pending() { return state().buffered.size(); }

void Analytics::Reset() { state() = State{}; }

}  // namespace Skyvane::Engine
