// Log: the engine's one place for messages and the machine-readable trace.
// Use Log::Info/Warn/Error for people; Log::Trace(json) for tests and tools reading JSON lines.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace Skyvane::Engine {

class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    static void Info(const std::string& message);
    static void Warn(const std::string& message);
    // Also writes {"type":"error","message":...} to the trace.
    static void Error(const std::string& message);

    // Replaces where messages go (default, and for an empty sink: standard error). Returns the previous sink.
    static Sink SetSink(Sink sink);
    // Sees every error besides the sink, whatever sink is set: the test runner fails a test on an error it
    // did not expect. Returns the previous watch.
    using ErrorWatch = std::function<void(const std::string&)>;
    static ErrorWatch SetErrorWatch(ErrorWatch watch);

    // Trace: JSON lines for tools. The frame number is filled in from the frame counter.
    using TraceSink = std::function<void(const nlohmann::ordered_json&)>;
    static void SetTraceSink(TraceSink sink);
    static bool TraceEnabled();
    // Writes {"frame":N,"type":type, ...fields}.
    static void Trace(const std::string& type, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    // The frame number written into trace lines; the frame loop sets it.
    static void SetFrame(long long frame);

    static int ErrorCount();
};

}  // namespace Skyvane::Engine
