/*
 * Info, Warn and Error pass through Write to the current sink; Error also counts itself first,
 * then emits a trace line and calls the watch last. Trace lines go to their own sink and carry the
 * number from the latest SetFrame call, or 0 before one.
 */
#include "engine/core/Log.hpp"

#include <iostream>

namespace Skyvane::Engine {
namespace {
void WriteToStandardError(Log::Level level, const std::string& message) {
    const char* prefix = level == Log::Level::Error ? "error: " : level == Log::Level::Warning ? "warning: " : "";
    std::cerr << prefix << message << '\n';
}
// Built on first use, so a message logged from another file's static initialiser still finds a
// constructed sink.
Log::Sink& sink() {
    static Log::Sink s = WriteToStandardError;
    return s;
}
void Write(Log::Level level, const std::string& message) {
    // SetSink accepts an empty function, and calling one would throw std::bad_function_call.
    if (sink()) sink()(level, message);
    else WriteToStandardError(level, message);
}
Log::TraceSink& traceSink() {
    static Log::TraceSink s;
    return s;
}
Log::ErrorWatch& errorWatch() {
    static Log::ErrorWatch w;
    return w;
}
long long currentFrame = 0;
int errorCount = 0;
}  // namespace

void Log::Info(const std::string& message) { Write(Level::Info, message); }
void Log::Warn(const std::string& message) { Write(Level::Warning, message); }
void Log::Error(const std::string& message) {
    ++errorCount;
    Write(Level::Error, message);
    Trace("error", {{"message", message}});
    if (errorWatch()) errorWatch()(message);
}
Log::Sink Log::SetSink(Sink s) {
    Sink previous = sink();
    sink() = std::move(s);
    return previous;
}
Log::ErrorWatch Log::SetErrorWatch(ErrorWatch w) {
    ErrorWatch previous = errorWatch();
    errorWatch() = std::move(w);
    return previous;
}
void Log::SetTraceSink(TraceSink s) { traceSink() = std::move(s); }
bool Log::TraceEnabled() { return static_cast<bool>(traceSink()); }
void Log::Trace(const std::string& type, nlohmann::ordered_json fields) {
    if (!traceSink()) return;
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["frame"] = currentFrame;
    line["type"] = type;
    // Copied after frame and type, so those two lead the ordered line; a field sharing either name
    // replaces its value.
    for (auto& [key, value] : fields.items()) line[key] = value;
    traceSink()(line);
}
void Log::SetFrame(long long frame) { currentFrame = frame; }
int Log::ErrorCount() { return errorCount; }

}  // namespace Skyvane::Engine
