// AnalyticsCapture: records every analytics event the game sends, from the trace, for the length of a test.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace Skyvane::Testing {

class AnalyticsCapture {
public:
    AnalyticsCapture() {
        Engine::Log::SetTraceSink([this](const nlohmann::ordered_json& line) {
            if (line.value("type", "") == "analytics") sent.push_back(line);
        });
    }
    ~AnalyticsCapture() { Engine::Log::SetTraceSink(nullptr); }  // the sink captures this
    AnalyticsCapture(const AnalyticsCapture&) = delete;
    AnalyticsCapture& operator=(const AnalyticsCapture&) = delete;

    // Events named `name`, in the order sent.
    std::vector<nlohmann::ordered_json> Named(const std::string& name) const {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& line : sent)
            if (line["name"] == name) found.push_back(line);
        return found;
    }

    std::vector<nlohmann::ordered_json> sent;  // {"frame", "type", "name", "params"} per sent event
};

}  // namespace Skyvane::Testing
