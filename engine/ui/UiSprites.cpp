/*
 * Finds sprites by name and makes them on first request: Get tries the stored sprites, then a PNG
 * file, then a registered painter, and finally records the name as missing. Both ways of making a
 * sprite end in Add, which creates the texture and stores the entry. All state sits in one Store,
 * which lives until the program ends.
 */
#include "engine/ui/UiSprites.hpp"

#include <stb_image.h>

#include <map>
#include <set>

#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/UiTextures.hpp"

namespace Skyvane::Engine {
namespace {

// A white disc filling the picture, anti-aliased at its edge.
SpritePainter Disc(int size) {
    SpritePainter p(size, size);
    const float h = static_cast<float>(size) / 2.0f;
    // The radius stops half a pixel short of the border, 31.5 for size 64, leaving room for the
    // soft edge.
    p.Fill(SpritePainter::Circle({h, h}, h - 0.5f), glm::vec4(1.0f));
    return p;
}

struct Store {
    std::map<std::string, UiSprite> sprites;
    // Names that failed once, so later requests return at once without another file lookup or
    // warning.
    std::set<std::string> missing;
    std::vector<std::string> inlineTable;
    std::map<std::string, UiSprites::Painter> painters{{"round", [] { return Disc(64); }}, {"circle", [] { return Disc(128); }}};
};

Store& store() {
    static Store s;
    return s;
}

// assets/ui/sprites/<name>.png through stb_image; false when there is no such file or it does not decode.
bool LoadPng(const std::string& name) {
    const std::string path = "ui/sprites/" + name + ".png";
    if (!Assets::Exists(path)) return false;
    const std::string full = (Assets::Root() / path).string();
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output whatever the file holds, which the size computation below
    // relies on; channels receives the file's own count.
    unsigned char* data = stbi_load(full.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Warn("sprite " + full + " cannot be read: " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown"));
        return false;
    }
    // Copied because stb_image owns its buffer, which must go back through stbi_image_free.
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    UiSprites::Add(name, w, h, std::move(pixels));
    return true;
}

}  // namespace

const UiSprite* UiSprites::Get(const std::string& name) {
    Store& s = store();
    if (auto it = s.sprites.find(name); it != s.sprites.end()) {
        // A stored sprite counts only while its texture still exists. Otherwise the entry is
        // dropped and the steps below make it anew.
        if (UiTextures::Get(it->second.texture)) return &it->second;
        s.sprites.erase(it);  // its picture was cleared: make it again
    }
    if (name.empty() || s.missing.count(name)) return nullptr;
    // A file takes precedence over a painter of the same name, and a file that fails to decode
    // still falls through to the painter.
    if (LoadPng(name)) return &s.sprites.at(name);
    if (auto painter = s.painters.find(name); painter != s.painters.end()) {
        SpritePainter painted = painter->second();
        return &Add(name, painted.width(), painted.height(), painted.Pixels());
    }
    s.missing.insert(name);
    Log::Warn("no sprite named \"" + name + "\"");
    return nullptr;
}

const UiSprite& UiSprites::Add(const std::string& name, int width, int height, std::vector<uint8_t> pixels) {
    UiSprite sprite;
    sprite.texture = UiTextures::Create("sprite:" + name, width, height, std::move(pixels));
    sprite.size = {static_cast<float>(width), static_cast<float>(height)};
    Store& s = store();
    s.missing.erase(name);
    // Map entries stay put as others are added, so a returned reference holds until its own entry
    // is erased. Adding the same name again overwrites that entry in place.
    return s.sprites[name] = sprite;
}

void UiSprites::AddPainter(const std::string& name, Painter painter) {
    Store& s = store();
    s.painters[name] = std::move(painter);
    // Gives a name that failed earlier another chance. A sprite already stored under it stays in
    // use until it is cleared.
    s.missing.erase(name);
}

std::vector<std::string> UiSprites::PainterNames() {
    std::vector<std::string> names;
    for (const auto& entry : store().painters) names.push_back(entry.first);
    return names;
}

const std::vector<std::string>& UiSprites::InlineTable() { return store().inlineTable; }

void UiSprites::SetInlineTable(std::vector<std::string> names) { store().inlineTable = std::move(names); }

// Painters and the inline table survive, so painted sprites can be made again on demand. Pointers
// obtained from Get end here.
void UiSprites::Clear() {
    store().sprites.clear();
    store().missing.clear();
}

}  // namespace Skyvane::Engine
