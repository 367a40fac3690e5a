// AssetError: the one clear message for a bad asset: the file, the JSON path of the bad value, what was expected.
// Thrown by every loader in engine/assets; what() reads "assets/scenes/A.json: /objects/2/position: expected an array of 3 numbers".
#pragma once
#include <stdexcept>
#include <string>

namespace Skyvane::Engine {

class AssetError : public std::runtime_error {
public:
    AssetError(const std::string& file, const std::string& jsonPath, const std::string& problem)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? std::string("/") : jsonPath) + ": " + problem),
          _file(file), _jsonPath(jsonPath), _problem(problem) {}
    const std::string& file() const { return _file; }
    const std::string& jsonPath() const { return _jsonPath; }
    const std::string& problem() const { return _problem; }

private:
    std::string _file, _jsonPath, _problem;
};

}  // namespace Skyvane::Engine
