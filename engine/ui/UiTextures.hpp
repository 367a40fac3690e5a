// UiTextures: the RGBA8 pictures the UI draws with (glyph atlas, icons, panel corners), by integer id.
// Create(name, w, h, pixels) returns an id; a renderer uploads Get(id) again whenever its version has grown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Skyvane::Engine {

// One picture, rows stored top-down; texture coordinate (0,0) is the first stored pixel, (1,1) the last.
struct UiTexture {
    int id = 0;
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes, RGBA, straight (not premultiplied) alpha
    uint64_t version = 1;         // grows on every change of the pixels or size
};

class UiTextures {
public:
    // Id 0: a 1x1 opaque white picture, used for plain coloured quads.
    static constexpr int White = 0;

    // Adds a picture and returns its id (ids are never reused). A second picture with the same name replaces
    // the first one's pixels and keeps its id.
    static int Create(const std::string& name, int width, int height, std::vector<uint8_t> pixels);
    // Replaces a picture's pixels (and size); bumps its version. Unknown ids are ignored.
    static void Update(int id, int width, int height, std::vector<uint8_t> pixels);
    // Marks a picture changed after its pixels were written in place through Mutable.
    static void Touch(int id);
    // The picture, or nullptr for an unknown id.
    static const UiTexture* Get(int id);
    static UiTexture* Mutable(int id);
    // Id of a named picture, or -1.
    static int Find(const std::string& name);
    // Every live id, ascending (0 first).
    static std::vector<int> Ids();
    // Sum of all versions: changes whenever any picture changes (a cheap "anything to upload?" check).
    static uint64_t Generation();
    // Forgets every picture except the white one (tests, shut-down). Ids keep growing.
    static void Clear();
};

}  // namespace Skyvane::Engine
