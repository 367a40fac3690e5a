// FuzzAssets: an assets folder for one fuzz run: the shipped assets, seen through links, with one scene file
// (scenes/Fuzz.json) that each input replaces. Nothing of the shipped tree is written.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.hpp"

namespace Skyvane::Fuzzing {

class FuzzAssets {
public:
    FuzzAssets() {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "skyvane-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        _root = pattern;
        const fs::path shipped = fs::path(SKYVANE_SOURCE_DIR) / "assets";
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), _root / entry.path().filename());
        fs::create_directories(_root / "scenes");
        for (const auto& entry : fs::directory_iterator(shipped / "scenes"))
            fs::create_symlink(entry.path(), _root / "scenes" / entry.path().filename());
        Engine::Assets::SetRoot(_root);
    }
    ~FuzzAssets() {
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    // Writes the input as scenes/Fuzz.json and forgets what was read before; returns its asset path.
    std::string WriteScene(const uint8_t* data, size_t size) {
        std::ofstream(_root / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Engine::Assets::ClearCache();
        return "scenes/Fuzz.json";
    }
    const std::filesystem::path& Root() const { return _root; }

private:
    std::filesystem::path _root;
};

}  // namespace Skyvane::Fuzzing
