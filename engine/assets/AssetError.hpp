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
          file_(file), jsonPath_(jsonPath), problem_(problem) {}
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_, jsonPath_, problem_;
};

}  // namespace Skyvane::Engine
