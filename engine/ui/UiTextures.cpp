/*
 * Keeps the pictures in one process-wide map from id to picture, built on first use with the white
 * picture already in it. Create either adds an entry or hands a known name to Update, and Update
 * ends in Touch, which raises both the picture's version and the store-wide generation. Pixels
 * written through Mutable raise neither until Touch is called.
 */
#include "engine/ui/UiTextures.hpp"

#include <map>

namespace Skyvane::Engine {
namespace {

struct Store {
    std::map<int, UiTexture> textures;
    int nextId = 1;
    uint64_t generation = 1;
    Store() { AddWhite(); }
    void AddWhite() {
        UiTexture white;
        white.id = UiTextures::White;
        white.name = "white";
        white.width = white.height = 1;
        white.pixels = {255, 255, 255, 255};
        textures[UiTextures::White] = std::move(white);
    }
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

int UiTextures::Create(const std::string& name, int width, int height, std::vector<uint8_t> pixels) {
    if (int existing = Find(name); existing >= 0) {
        Update(existing, width, height, std::move(pixels));
        return existing;
    }
    Store& s = store();
    UiTexture texture;
    // Clear leaves nextId alone, so a non-white id kept from before it finds nothing rather than a
    // newer picture.
    texture.id = s.nextId++;
    texture.name = name;
    texture.width = width;
    texture.height = height;
    texture.pixels = std::move(pixels);
    // Forces the buffer to width * height * 4 bytes: for a 2x2 picture, 10 given bytes gain 6
    // zeros and 20 are cut to 16.
    texture.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    int id = texture.id;
    s.textures[id] = std::move(texture);
    ++s.generation;
    return id;
}

void UiTextures::Update(int id, int width, int height, std::vector<uint8_t> pixels) {
    UiTexture* texture = Mutable(id);
    if (!texture) return;
    texture->width = width;
    texture->height = height;
    texture->pixels = std::move(pixels);
    texture->pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    Touch(id);
}

void UiTextures::Touch(int id) {
    if (UiTexture* texture = Mutable(id)) {
        ++texture->version;
        ++store().generation;
    }
}

const UiTexture* UiTextures::Get(int id) { return Mutable(id); }

UiTexture* UiTextures::Mutable(int id) {
    auto& textures = store().textures;
    auto it = textures.find(id);
    return it == textures.end() ? nullptr : &it->second;
}

int UiTextures::Find(const std::string& name) {
    for (const auto& [id, texture] : store().textures)
        if (texture.name == name) return id;
    return -1;
}

std::vector<int> UiTextures::Ids() {
    std::vector<int> ids;
    for (const auto& entry : store().textures) ids.push_back(entry.first);
    return ids;
}

uint64_t UiTextures::Generation() { return store().generation; }

void UiTextures::Clear() {
    Store& s = store();
    s.textures.clear();
    // Puts id 0 back at once, because plain coloured quads draw with it.
    s.AddWhite();
    ++s.generation;
}

}  // namespace Skyvane::Engine
