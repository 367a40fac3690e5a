// Picture: a PNG read back for checks on what the game drew: distinct colours, the mean colour of a band, and the
// share of pixels of a kind in a part of the picture. Regions are fractions of the picture, y from the top.
#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Skyvane::Testing {

struct Region {
    float left = 0.0f, top = 0.0f, right = 1.0f, bottom = 1.0f;
};

class Picture {
public:
    // Empty (width 0) when the file is missing or not an image.
    static Picture Load(const std::string& path);

    int width() const { return _width; }
    int height() const { return _height; }
    // Colours that differ after keeping the top `bits` bits of each channel.
    int DistinctColours(int bits = 4) const;
    // Mean colour, channels 0..1.
    glm::vec3 Mean(const Region& region = {}) const;
    // Share (0..1) of the region's pixels whose colour (channels 0..1) passes `test`.
    float Share(const Region& region, const std::function<bool(const glm::vec3&)>& test) const;

private:
    glm::vec3 At(int x, int y) const;
    template <class F>
    void Each(const Region& region, F&& f) const;

    int _width = 0, _height = 0;
    std::vector<unsigned char> _rgb;
};

}  // namespace Skyvane::Testing
