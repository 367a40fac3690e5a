/*
 * Draws small images in software from signed distance functions, which are negative inside a shape
 * and positive outside, measured in pixels. The shape builders return such functions, and the
 * combining ones wrap them into new ones, so nothing is drawn until Fill evaluates the result at
 * the pixel centres. Fill blends into a premultiplied float buffer with y pointing up, in call
 * order, later fills on top. Pixels converts that buffer to straight 8-bit RGBA with the top row
 * first.
 */
#include "engine/ui/SpritePainter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Skyvane::Engine {

SpritePainter::SpritePainter(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * static_cast<size_t>(height), glm::vec4(0.0f)) {}

void SpritePainter::Fill(const Distance& shape, glm::vec4 color) {
    Fill(shape, [color](glm::vec2) { return color; });
}

void SpritePainter::Fill(const Distance& shape, const Paint& paint) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Turns distance into an antialiased edge one pixel wide: a centre on the outline gets
            // 0.5, one a quarter pixel outside 0.25, and one half a pixel inside is fully covered.
            const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
            if (coverage <= 0) continue;
            glm::vec4 c = paint(p);
            const float a = c.a * coverage;
            glm::vec4& dst = _pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) + static_cast<size_t>(x)];
            // "over" in premultiplied form
            dst = glm::vec4(glm::vec3(c) * a, a) + dst * (1.0f - a);
        }
}

SpritePainter::Distance SpritePainter::Circle(glm::vec2 center, float radius) {
    return [=](glm::vec2 p) { return glm::length(p - center) - radius; };
}

SpritePainter::Distance SpritePainter::Ellipse(glm::vec2 center, glm::vec2 radii, float angleDegrees) {
    const float a = glm::radians(angleDegrees), c = std::cos(a), s = std::sin(a);
    return [=](glm::vec2 p) {
        glm::vec2 d = p - center;
        // Rotates the point by minus the angle, so the ellipse can be measured along its own axes.
        glm::vec2 q{c * d.x + s * d.y, -s * d.x + c * d.y};
        // Scaled-circle distance: exact on the axes, close enough elsewhere for smooth edges.
        return (glm::length(q / radii) - 1.0f) * std::min(radii.x, radii.y);
    };
}

SpritePainter::Distance SpritePainter::Box(glm::vec2 min, glm::vec2 max, float r) {
    const glm::vec2 center = (min + max) * 0.5f, half = (max - min) * 0.5f;
    return [=](glm::vec2 p) {
        // Shrinks the box by the corner radius, which the final "- r" adds back as rounding. For
        // half size (10, 6), r = 2 and a point 13 right of the centre, q is (5, -4) and the
        // distance 5 - 2 = 3. The min term covers points inside, where both parts of q are
        // negative.
        glm::vec2 q = glm::abs(p - center) - half + glm::vec2(r);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

SpritePainter::Distance SpritePainter::Capsule(glm::vec2 a, glm::vec2 b, float radius) {
    return [=](glm::vec2 p) {
        glm::vec2 pa = p - a, ba = b - a;
        // h is the nearest point on the segment, 0 at a and 1 at b. The lower bound on the divisor
        // lets a and b coincide, which gives a circle.
        float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
        return glm::length(pa - ba * h) - radius;
    };
}

// Needs at least one vertex, since v[0] is read unconditionally. The last vertex is joined to the
// first, and the winding direction does not matter.
SpritePainter::Distance SpritePainter::Polygon(std::vector<glm::vec2> v) {
    return [v = std::move(v)](glm::vec2 p) {
        // Holds the squared distance to the nearest edge; the root is taken once at the end, where
        // the crossing test supplies the sign.
        float d = glm::dot(p - v[0], p - v[0]);
        bool inside = false;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            glm::vec2 e = v[j] - v[i], w = p - v[i];
            glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.0f, 1.0f);
            d = std::min(d, glm::dot(b, b));
            // Even-odd crossing test.
            if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return inside ? -std::sqrt(d) : std::sqrt(d);
    };
}

SpritePainter::Distance SpritePainter::Ring(glm::vec2 center, float radius, float thickness) {
    return [=](glm::vec2 p) { return std::abs(glm::length(p - center) - radius) - thickness * 0.5f; };
}

SpritePainter::Distance SpritePainter::Star(glm::vec2 center, float outer, float inner, int points, float angleDegrees) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, so a step is half the angle between tips: 5 points give 10
        // vertices 36 degrees apart. The first tip lies at angleDegrees, counted from +x towards
        // +y.
        float a = glm::radians(angleDegrees) + static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(points);
        float r = i % 2 == 0 ? outer : inner;
        v.push_back(center + r * glm::vec2(std::cos(a), std::sin(a)));
    }
    return Polygon(std::move(v));
}

SpritePainter::Distance SpritePainter::Union(Distance a, Distance b) {
    return [=](glm::vec2 p) { return std::min(a(p), b(p)); };
}
SpritePainter::Distance SpritePainter::Intersect(Distance a, Distance b) {
    return [=](glm::vec2 p) { return std::max(a(p), b(p)); };
}
SpritePainter::Distance SpritePainter::Subtract(Distance a, Distance b) {
    // Negating b swaps its inside and outside, so this is a's overlap with everything outside b.
    return [=](glm::vec2 p) { return std::max(a(p), -b(p)); };
}
SpritePainter::Distance SpritePainter::Grow(Distance a, float amount) {
    return [=](glm::vec2 p) { return a(p) - amount; };
}

SpritePainter::Paint SpritePainter::VerticalGradient(glm::vec4 bottom, glm::vec4 top) const {
    const float h = static_cast<float>(_height);
    // The height is captured by value, so the paint does not refer back to the painter.
    return [=](glm::vec2 p) { return bottom + (top - bottom) * std::clamp(p.y / h, 0.0f, 1.0f); };
}

std::vector<uint8_t> SpritePainter::Pixels() const {
    const size_t w = static_cast<size_t>(_width), h = static_cast<size_t>(_height);
    // Straight colours; fully transparent pixels borrow their neighbours' colour so filtering shows no dark fringe.
    std::vector<glm::vec4> straight(_pixels.size());
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const glm::vec4& c = _pixels[i];
        // Undoes the premultiplication: (0.5, 0, 0) at alpha 0.5 becomes full red. A red of -1
        // marks a pixel that has no colour yet, which the steps below test with x >= 0.
        straight[i] = c.a > 0 ? glm::vec4(glm::vec3(c) / c.a, c.a) : glm::vec4(-1.0f, 0.0f, 0.0f, 0.0f);
    }
    // Each pass spreads colour one pixel further, so it reaches two pixels beyond the painted
    // area. Alpha stays 0 there, leaving the visible shape unchanged.
    for (int pass = 0; pass < 2; ++pass) {
        // Results go to a copy, so a pass sees only colours from before it; writing in place would
        // smear them along the scan direction.
        std::vector<glm::vec4> next = straight;
        for (size_t y = 0; y < h; ++y)
            for (size_t x = 0; x < w; ++x) {
                if (straight[y * w + x].x >= 0) continue;
                glm::vec3 sum(0.0f);
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        // Signed, so that a neighbour left of or below the image becomes -1 and is
                        // rejected instead of wrapping.
                        const long nx = static_cast<long>(x) + dx, ny = static_cast<long>(y) + dy;
                        if (nx < 0 || ny < 0 || nx >= static_cast<long>(w) || ny >= static_cast<long>(h)) continue;
                        const glm::vec4& n = straight[static_cast<size_t>(ny) * w + static_cast<size_t>(nx)];
                        if (n.x >= 0) { sum += glm::vec3(n); ++count; }
                    }
                if (count) next[y * w + x] = glm::vec4(sum / static_cast<float>(count), 0.0f);
            }
        straight.swap(next);
    }
    std::vector<uint8_t> out(_pixels.size() * 4);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const glm::vec4& c = straight[static_cast<size_t>(y) * w + static_cast<size_t>(x)];
            // Flips the rows: at height 4, y = 0 lands in output row 3.
            const size_t o = (static_cast<size_t>(_height - 1 - y) * w + static_cast<size_t>(x)) * 4;
            // Pixels too far away to have borrowed a colour become transparent white, which keeps
            // the -1 marker out of the output.
            const glm::vec3 rgb = c.x >= 0 ? glm::vec3(c) : glm::vec3(1.0f);
            for (int k = 0; k < 3; ++k) out[o + static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f));
            out[o + 3] = static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
        }
    return out;
}

}  // namespace Skyvane::Engine
