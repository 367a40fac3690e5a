// Analytics: the analytics sink. Report named events with ordered parameters; Send writes what was reported.
// Set the output file once at start-up (SetDataDir or SetOutput); each sent event becomes one JSON line there.
#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace Skyvane::Engine {

// A sent event is appended to the output file as
//   {"name":"level_finish","params":{"level":0,"result":"lose"},"utc":"2026-12-23T13:47:31Z"}
// with the parameters in the order they were given and the UTC time at which the event was reported,
// and is traced as {"type":"analytics","name":..,"params":..}. Without an output file, events are only traced.
// If the file cannot be written, the error is logged and the events stay buffered for the next Send; a write that
// fails halfway is taken back, so the file never ends in half a line. Setting the output cuts back a torn last
// line left by an earlier run (a power cut), with a warning.
class Analytics {
public:
    // A JSON object whose values are integers, floats or strings, kept in insertion order.
    using Params = nlohmann::ordered_json;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Buffers an event. Throws std::invalid_argument if params is not an object of numbers and strings.
    static void ReportEvent(const std::string& name, Params params = Params::object());
    // Writes every buffered event, in report order, and flushes the file.
    static void Send();

    // The file events are appended to; its folder is created when needed. An empty path: trace only.
    static void SetOutput(std::filesystem::path file);
    // Output in the game's data folder: <dir>/analytics.jsonl.
    static void SetDataDir(const std::filesystem::path& dir);
    static const std::filesystem::path& Output();
    // Where the report time comes from; an empty clock means the system clock.
    static void SetClock(Clock clock);
    // Events reported and not yet written.
    static size_t Pending();
    // Drops buffered events and restores the defaults (no output, system clock). For tests.
    static void Reset();

    // Most events kept while the file cannot be written; older ones are dropped beyond it.
    static constexpr size_t MaxBuffered = 1000;
};

}  // namespace Skyvane::Engine
