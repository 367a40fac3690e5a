// SpritePainter: a small RGBA canvas that fills anti-aliased shapes, for the game's own procedural icons.
// Coordinates are pixels with y up (0,0 = bottom-left); shapes blend over what is painted already.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace Skyvane::Engine {

class SpritePainter {
public:
    // Signed distance in pixels: negative inside the shape, positive outside.
    using Distance = std::function<float(glm::vec2)>;
    using Paint = std::function<glm::vec4(glm::vec2)>;

    SpritePainter(int width, int height);

    // Fills a shape with one colour (or a colour per point), edges smoothed over about one pixel.
    void Fill(const Distance& shape, glm::vec4 color);
    void Fill(const Distance& shape, const Paint& paint);

    // Shapes as distance functions, to combine with Union/Intersect/Subtract before filling.
    static Distance Circle(glm::vec2 center, float radius);
    static Distance Ellipse(glm::vec2 center, glm::vec2 radii, float angleDegrees = 0);
    static Distance Box(glm::vec2 min, glm::vec2 max, float cornerRadius = 0);
    static Distance Capsule(glm::vec2 a, glm::vec2 b, float radius);
    static Distance Polygon(std::vector<glm::vec2> points);
    static Distance Ring(glm::vec2 center, float radius, float thickness);
    // A regular star with `points` tips.
    static Distance Star(glm::vec2 center, float outer, float inner, int points, float angleDegrees = 90);
    static Distance Union(Distance a, Distance b);
    static Distance Intersect(Distance a, Distance b);
    static Distance Subtract(Distance a, Distance b);
    // The same shape grown outward by `amount` pixels (an outline when filled beneath the shape).
    static Distance Grow(Distance a, float amount);

    // Vertical gradient from bottom to top of the canvas.
    Paint VerticalGradient(glm::vec4 bottom, glm::vec4 top) const;

    int width() const { return _width; }
    int height() const { return _height; }
    // Rows top-down, RGBA8, straight alpha (the order UiTextures stores).
    std::vector<uint8_t> Pixels() const;

private:
    int _width, _height;
    std::vector<glm::vec4> _pixels;  // premultiplied while painting, rows bottom-up
};

}  // namespace Skyvane::Engine
