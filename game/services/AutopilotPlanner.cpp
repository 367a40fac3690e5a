#include "game/services/AutopilotPlanner.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace Skyvane {
namespace {

constexpr float kBlocked = 1.0e6f;   // cost of a height that touches something deadly

}  // namespace

AutopilotPlanner::AutopilotPlanner(Probe probe) : _probe(std::move(probe)) {}

void AutopilotPlanner::Forget() {
    ++_generation;
    _planned = false;
    _spans.clear();
    _columns.clear();
    _measured = 0;
    _points = nullptr;
    _pointCount = 0;
    _distances.clear();
}

void AutopilotPlanner::Measure(const std::vector<glm::vec3>& points) {
    if (_points == &points && _pointCount == points.size() && !points.empty() && points.front() == _firstPoint) return;
    Forget();
    _points = &points;
    _pointCount = points.size();
    if (points.empty()) return;
    _firstPoint = points.front();
    _distances.reserve(points.size());
    float total = 0.0f;
    _lowest = _highest = points.front().y;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) total += glm::distance(points[i - 1], points[i]);
        _distances.push_back(total);
        _lowest = std::min(_lowest, points[i].y);
        _highest = std::max(_highest, points[i].y);
    }
    // Room for every column of the path and the look-ahead past its end, a few spans each.
    const size_t columns = static_cast<size_t>(total / step) + 256 - static_cast<size_t>(kFirstSlice);
    _columns.reserve(columns);
    _spans.reserve(columns * 8);
    _scratch.reserve(64);  // one column's spans, on three vertical lines
}

void AutopilotPlanner::ReserveTables(float maxHeight, int slices, int reach) {
    if (_reservedGeneration == _generation && _reservedCeiling == maxHeight) return;
    _reservedGeneration = _generation;
    _reservedCeiling = maxHeight;
    // A line's heights run from 30 below the lowest point ahead (or just below the bird) to the ceiling above
    // the highest (or just above the bird): the bird's own height is given ten units of slack either way. The
    // look-ahead is given room for twice today's speed.
    const size_t cells = static_cast<size_t>(std::ceil((_highest + maxHeight + 10.0f - (_lowest - 40.0f)) / cell)) + 2;
    const size_t columns = static_cast<size_t>(2 * slices);
    const size_t rows = columns + static_cast<size_t>(2 * reach);
    _along.reserve(columns);
    _raw.reserve(rows * cells);
    _rowsBlocked.reserve((rows + 1) * cells);
    _cost.reserve(columns * cells);
    _value.reserve(columns * cells);
    _blocked.reserve(cells + 4);
    // The widest climb and dive window: both slopes are capped at 3.
    _walled.reserve(cells + 2 * static_cast<size_t>(std::floor(step * 3.0f / cell)) + 2);
    _windowLeast.reserve(_walled.capacity());
}

glm::vec3 AutopilotPlanner::PointAtDistance(float distance) const {
    const std::vector<glm::vec3>& p = *_points;
    distance = std::clamp(distance, 0.0f, _distances.back());
    auto it = std::upper_bound(_distances.begin(), _distances.end(), distance);
    size_t i = it == _distances.begin() ? 0 : static_cast<size_t>(it - _distances.begin()) - 1;
    if (i + 1 >= p.size()) return p.back();
    float gap = _distances[i + 1] - _distances[i];
    float share = gap > 0.0f ? (distance - _distances[i]) / gap : 0.0f;
    return p[i] + (p[i + 1] - p[i]) * share;
}

std::span<const HeightSpan> AutopilotPlanner::Column(int slice) {
    const size_t index = static_cast<size_t>(std::max(slice - kFirstSlice, 0));
    if (index >= _columns.size()) _columns.resize(index + 1);
    if (_columns[index].count >= 0)
        return {_spans.data() + _columns[index].first, static_cast<size_t>(_columns[index].count)};
    const size_t first = _spans.size();
    _scratch.clear();
    const float d = static_cast<float>(slice) * step;
    const glm::vec3 p = PointAtDistance(d);
    glm::vec3 along = PointAtDistance(d + 0.5f) - PointAtDistance(d - 0.5f);
    along.y = 0.0f;
    glm::vec3 side = glm::length(along) > 1e-6f ? glm::normalize(glm::cross(glm::vec3(0, 1, 0), along)) : glm::vec3(1, 0, 0);
    for (float offset : {-sideReach, 0.0f, sideReach}) _probe(p + side * offset, _scratch);
    _spans.insert(_spans.end(), _scratch.begin(), _scratch.end());
    _columns[index] = ColumnSlot{static_cast<int>(first), static_cast<int>(_scratch.size())};
    ++_measured;
    return {_spans.data() + first, _scratch.size()};
}

float AutopilotPlanner::Steer(const Bird& bird) {
    _cornered = false;
    if (!bird.points || bird.points->size() < 2) return 0.01f;
    Measure(*bird.points);
    const std::vector<glm::vec3>& points = *bird.points;
    const size_t at = static_cast<size_t>(std::clamp(bird.index, 0, static_cast<int>(points.size()) - 1));
    const float d0 = _distances[at] + glm::distance(points[at], bird.point);
    const float y0 = bird.height;

    // How steeply the bird can climb and dive at its speed: height per unit of path, with a margin.
    const float speed = std::max(bird.forward, 0.1f);
    auto slopeFor = [&](float vertical) {
        if (vertical >= speed * 0.999f) return 3.0f;
        return std::min(3.0f, 0.85f * vertical / std::sqrt(speed * speed - vertical * vertical));
    };
    const float climb = slopeFor(bird.up), dive = slopeFor(bird.down);

    const int first = static_cast<int>(std::floor(d0 / step)) + 1;
    const int slices = std::max(8, static_cast<int>(std::ceil(lookAheadSeconds * speed / step)));
    const int reach = static_cast<int>(std::ceil(clearance / step));
    ReserveTables(bird.maxHeight, slices, reach);
    std::vector<glm::vec3>& along = _along;
    along.resize(static_cast<size_t>(slices));
    float lowest = std::numeric_limits<float>::infinity(), highest = -lowest;
    for (int k = 0; k < slices; ++k) {
        along[static_cast<size_t>(k)] = PointAtDistance(static_cast<float>(first + k) * step);
        lowest = std::min(lowest, along[static_cast<size_t>(k)].y);
        highest = std::max(highest, along[static_cast<size_t>(k)].y + bird.maxHeight);
    }
    const float base = std::min(lowest - 30.0f, y0 - 2.0f);
    const float top = std::max(highest, y0 + 0.5f);
    const int cells = static_cast<int>(std::ceil((top - base) / cell)) + 1;
    auto heightOf = [&](int j) { return base + static_cast<float>(j) * cell; };

    const int upCells = std::max(0, static_cast<int>(std::floor(step * climb / cell)));
    const int downCells = std::max(0, static_cast<int>(std::floor(step * dive / cell)));
    // The table of line costs depends only on these (the columns of a path never change once measured): the
    // bird moves on a frame or two before the next column comes into view, and until then the table stands.
    const PlanKey key{_points, _generation, first, slices, cells, reach, upCells, downCells,
                      base, bird.maxHeight, preferredOffset, clearance, step, cell};
    if (!(_planned && key == _plan)) {
        // Which heights each column rules out: deadly spans widened by the clearance, and above the ceiling. A
        // column also takes the spans of its neighbours within the clearance, since the bird is round.
        const int rawCount = slices + 2 * reach;
        std::vector<char>& raw = _raw;
        raw.assign(static_cast<size_t>(rawCount * cells), 0);
        for (int r = 0; r < rawCount; ++r) {
            char* row = &raw[static_cast<size_t>(r * cells)];
            for (const HeightSpan& span : Column(first - reach + r)) {
                float lo = std::isinf(span.low) ? base - 1.0f : span.low - clearance;
                float hi = span.high + clearance;
                int j0 = std::max(0, static_cast<int>(std::floor((lo - base) / cell)));
                int j1 = std::min(cells - 1, static_cast<int>(std::ceil((hi - base) / cell)));
                for (int j = j0; j <= j1; ++j) row[j] = 1;
            }
        }
        // Cost of each height in each column: blocked, else how far it is from the preferred line, and a little
        // more right beside something deadly.
        _cost.resize(static_cast<size_t>(slices * cells));
        // Per height, how many of the rows before r rule it out: a column's window of rows is then one subtraction.
        std::vector<int>& below = _rowsBlocked;
        below.resize(static_cast<size_t>((rawCount + 1) * cells));
        std::fill(below.begin(), below.begin() + cells, 0);
        for (int r = 0; r < rawCount; ++r)
            for (int j = 0; j < cells; ++j)
                below[static_cast<size_t>((r + 1) * cells + j)] =
                    below[static_cast<size_t>(r * cells + j)] + raw[static_cast<size_t>(r * cells + j)];
        // Whether each height is blocked (1) or not (0), between two cleared cells either side for the count of
        // blocked heights within two cells. The loops below decide by integers, not by comparing floats, so that
        // the compiler may turn them into vector code (a float comparison could raise a floating-point trap).
        std::vector<int>& walledBlocked = _blocked;
        walledBlocked.assign(static_cast<size_t>(cells + 4), 0);
        int* blocked = walledBlocked.data() + 2;
        // Copies the loops can keep in registers, so no store in them can seem to change what they read.
        const float bottom = base, cellHeight = cell, ceilingAbovePath = bird.maxHeight, restAbovePath = preferredOffset;
        const auto heightAt = [bottom, cellHeight](int j) { return bottom + static_cast<float>(j) * cellHeight; };
        for (int k = 0; k < slices; ++k) {
            float* row = &_cost[static_cast<size_t>(k * cells)];
            const glm::vec3& p = along[static_cast<size_t>(k)];
            const float ceiling = p.y + ceilingAbovePath;
            const float preferred = std::min(p.y + restAbovePath, ceiling - 0.5f);
            const int* rowsUpToEnd = &below[static_cast<size_t>((k + 2 * reach + 1) * cells)];
            const int* rowsBeforeStart = &below[static_cast<size_t>(k * cells)];
            const float highest = ceiling + 1e-3f;
            for (int j = 0; j < cells; ++j)
                blocked[j] = (heightAt(j) > highest) | (rowsUpToEnd[j] - rowsBeforeStart[j] > 0);
            for (int j = 0; j < cells; ++j) {
                const int near = blocked[j - 2] + blocked[j - 1] + blocked[j] + blocked[j + 1] + blocked[j + 2];
                const float off = (heightAt(j) - preferred) / 4.0f;
                float c = off * off;
                // 1.5 for each blocked height near, added one at a time as the cost has always been summed
                // (adding 0 leaves c as it is; integer steps keep the loop free of branches).
                for (int n = 0; n < 5; ++n) c += 1.5f * static_cast<float>(std::clamp(near - n, 0, 1));
                // One of the two terms is exactly 0.
                const float isBlocked = static_cast<float>(blocked[j]);
                row[j] = (1.0f - isBlocked) * c + isBlocked * kBlocked;
            }
        }

        // The cheapest line from the far end back: each column's cost plus the best reachable one in the next,
        // the best of the window [j - downCells, j + upCells]. The next column is copied between walls of
        // +infinity, so every window has the same length; the least of each window is then found by doubling
        // (the least of 1, 2, 4, ... neighbours, and two overlapping spans for the rest), a few straight passes
        // the compiler turns into vector code. A minimum is exact whatever order it is taken in.
        _value.resize(_cost.size());
        const size_t lastRow = static_cast<size_t>((slices - 1) * cells);
        std::copy(_cost.begin() + static_cast<std::ptrdiff_t>(lastRow), _cost.end(),
                  _value.begin() + static_cast<std::ptrdiff_t>(lastRow));
        const float wall = std::numeric_limits<float>::infinity();
        const int window = downCells + upCells + 1;
        const int walledLength = cells + window - 1;
        std::vector<float>& walled = _walled;
        std::vector<float>& windowLeast = _windowLeast;
        walled.assign(static_cast<size_t>(walledLength), wall);
        windowLeast.resize(static_cast<size_t>(walledLength));
        for (int k = slices - 2; k >= 0; --k) {
            const float* next = &_value[static_cast<size_t>((k + 1) * cells)];
            std::copy(next, next + cells, walled.begin() + downCells);
            // least[j]: the least of walled[j, j + span).
            const float* least = walled.data();
            int span = 1;
            for (float* doubled = windowLeast.data(); span * 2 <= window; span *= 2) {
                const int count = walledLength - 2 * span + 1;
                for (int j = 0; j < count; ++j) doubled[j] = std::min(least[j], least[j + span]);
                least = doubled;
            }
            const float* cost = &_cost[static_cast<size_t>(k * cells)];
            float* row = &_value[static_cast<size_t>(k * cells)];
            const int rest = window - span;
            for (int j = 0; j < cells; ++j) row[j] = cost[j] + std::min(least[j], least[j + rest]);
        }
        _plan = key;
        _planned = true;
    }
    auto pick = [&](int k, float from, float gap) {
        int lo = static_cast<int>(std::ceil((from - gap * dive - base) / cell));
        int hi = static_cast<int>(std::floor((from + gap * climb - base) / cell));
        lo = std::clamp(lo, 0, cells - 1);
        hi = std::clamp(hi, lo, cells - 1);
        int best = lo;
        for (int j = lo; j <= hi; ++j) {
            float v = _value[static_cast<size_t>(k * cells + j)], b = _value[static_cast<size_t>(k * cells + best)];
            if (v < b || (v == b && std::fabs(heightOf(j) - from) < std::fabs(heightOf(best) - from))) best = j;
        }
        return best;
    };
    const float gap0 = static_cast<float>(first) * step - d0;
    const int j0 = pick(0, y0, gap0);
    const int j1 = pick(1, heightOf(j0), step);
    _cornered = _value[static_cast<size_t>(j0)] >= kBlocked;
    _target = heightOf(j0);

    // Aim at the second column: the slope there, turned into the vertical speed that flies it.
    const float aimDistance = gap0 + step;
    const float slope = std::clamp((heightOf(j1) - y0) / aimDistance, -dive / 0.85f, climb / 0.85f);
    const float vertical = speed * slope / std::sqrt(1.0f + slope * slope);
    float input = slope >= 0.0f ? vertical / std::max(bird.up, 1e-3f) : vertical / std::max(bird.down, 1e-3f);
    input = std::clamp(input, -1.0f, 1.0f);
    if (std::fabs(input) < 0.002f) input = input < 0.0f ? -0.002f : 0.002f;
    return input;
}

}  // namespace Skyvane
