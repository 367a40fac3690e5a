/*
 * Loads an image as tightly packed 8-bit RGB and measures its colours. Mean and Share walk a
 * region through Each, which turns fractions into pixel bounds, while DistinctColours scans the
 * raw bytes of the whole picture.
 */
#include "Picture.hpp"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Skyvane::Testing {

Picture Picture::Load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p._width, &p._height, &channels, 3);
    if (!data) {
        p._width = p._height = 0;
        return p;
    }
    // stbi_load was asked for 3 channels, so a pixel takes 3 bytes whatever the file held.
    p._rgb.assign(data, data + size_t(p._width) * size_t(p._height) * 3);
    stbi_image_free(data);
    return p;
}

glm::vec3 Picture::At(int x, int y) const {
    const unsigned char* px = &_rgb[(size_t(y) * size_t(_width) + size_t(x)) * 3];
    return glm::vec3(px[0], px[1], px[2]) / 255.0f;
}

template <class F>
void Picture::Each(const Region& r, F&& f) const {
    // Edges round outwards and the far ones are exclusive: at width 10, left 0.25 and right 0.75
    // give columns 2 to 7. Clamping keeps At inside the buffer.
    int x0 = std::clamp(int(std::floor(r.left * _width)), 0, _width), x1 = std::clamp(int(std::ceil(r.right * _width)), 0, _width);
    int y0 = std::clamp(int(std::floor(r.top * _height)), 0, _height), y1 = std::clamp(int(std::ceil(r.bottom * _height)), 0, _height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) f(At(x, y));
}

int Picture::DistinctColours(int bits) const {
    // With 4 bits the shift is 4, so channel values 80 and 95 both become 5 and 96 becomes 6.
    const int shift = 8 - std::clamp(bits, 1, 8);
    std::unordered_set<unsigned> seen;
    for (size_t i = 0; i + 2 < _rgb.size(); i += 3)
        seen.insert(unsigned(_rgb[i] >> shift) << 16 | unsigned(_rgb[i + 1] >> shift) << 8 | unsigned(_rgb[i + 2] >> shift));
    return int(seen.size());
}

glm::vec3 Picture::Mean(const Region& region) const {
    glm::vec3 sum(0.0f);
    int n = 0;
    Each(region, [&](const glm::vec3& c) {
        sum += c;
        ++n;
    });
    // A region without pixels gives black instead of a division by zero.
    return n ? sum / float(n) : sum;
}

float Picture::Share(const Region& region, const std::function<bool(const glm::vec3&)>& test) const {
    int n = 0, hits = 0;
    Each(region, [&](const glm::vec3& c) {
        ++n;
        hits += test(c) ? 1 : 0;
    });
    return n ? float(hits) / float(n) : 0.0f;
}

}  // namespace Skyvane::Testing
