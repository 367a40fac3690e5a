// AutopilotPlanner: the autopilot's flying sense. It measures the deadly heights in columns along the path ahead
// (once per column, through a probe) and finds the cheapest line through them that the bird can climb and dive,
// staying near the path's own height. Steer(bird) gives this frame's joystick deflection.
#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace Skyvane {

// Heights a bird must not touch on one vertical line: from low to high. A low of -infinity is ground.
struct HeightSpan {
    float low = 0.0f;
    float high = 0.0f;
};

class AutopilotPlanner {
public:
    // Adds to `spans` the deadly heights on the vertical line through `point` (surfaces as they are; the
    // planner widens them by the bird's size itself).
    using Probe = std::function<void(const glm::vec3& point, std::vector<HeightSpan>& spans)>;

    // The bird as the race simulates it.
    struct Bird {
        const std::vector<glm::vec3>* points = nullptr;  // Path.Points
        int index = 0;                                   // CurrentRelativePosition.Index
        glm::vec3 point{0.0f};                           // CurrentRelativePosition.Point
        float height = 0.0f;                             // Position.y
        float forward = 10.0f;                           // Speed.forward (with a running boost)
        float up = 10.0f;                                // Speed.upSpeed
        float down = 10.0f;                              // Speed.downSpeed
        float maxHeight = 10.0f;                         // SceneData.maxHeight: the ceiling above the path
    };

    float lookAheadSeconds = 1.6f;  // how far ahead the line is planned, in seconds of flight
    float clearance = 0.85f;        // the bird's radius plus a margin, kept from every deadly surface
    float preferredOffset = 1.0f;   // the line rests this far above the path when nothing is in the way
    float step = 0.5f;              // path distance between columns
    float cell = 0.25f;             // height resolution of the line
    float sideReach = 0.45f;        // columns are also measured this far either side of the path

    explicit AutopilotPlanner(Probe probe);

    // This frame's deflection in [-1, 1]; never exactly 0, which would let the bird fall.
    float Steer(const Bird& bird);
    // The height the line passes at the next column (after Steer).
    float target() const { return _target; }
    // Whether the best line found still touches something deadly (after Steer).
    bool cornered() const { return _cornered; }
    // Columns measured so far (each is measured once per path).
    size_t measuredColumns() const { return _measured; }
    // Drops the measured columns, for a new path or a new level.
    void Forget();

private:
    // Where a measured column's spans lie in _spans; count -1 until it is measured.
    struct ColumnSlot {
        int first = 0;
        int count = -1;
    };
    // Columns are kept from this slice on: the first one looked at lies a clearance behind the bird, which is on
    // its path, so a column before the path's start is never further back than this.
    static constexpr int kFirstSlice = -1024;

    // The spans of a column, measured on first use; valid until the next call.
    std::span<const HeightSpan> Column(int slice);
    glm::vec3 PointAtDistance(float distance) const;
    void Measure(const std::vector<glm::vec3>& points);
    // Gives the per-frame tables room for any line along the path under this ceiling, once per path and ceiling.
    void ReserveTables(float maxHeight, int slices, int reach);

    Probe _probe;
    const std::vector<glm::vec3>* _points = nullptr;
    size_t _pointCount = 0;
    glm::vec3 _firstPoint{0.0f};
    std::vector<float> _distances;  // path distance of each point
    float _lowest = 0.0f, _highest = 0.0f;  // the path's lowest and highest point
    // Every measured column's spans, one after another, and where each column's are. Both get their room when
    // a path is measured, so steering along it allocates nothing.
    std::vector<HeightSpan> _spans;
    std::vector<ColumnSlot> _columns;
    size_t _measured = 0;
    std::vector<HeightSpan> _scratch;  // the column being measured
    // What the cost table in _value was worked out for.
    struct PlanKey {
        const std::vector<glm::vec3>* points = nullptr;
        uint64_t generation = 0;
        int first = 0, slices = 0, cells = 0, reach = 0, upCells = 0, downCells = 0;
        float base = 0.0f, maxHeight = 0.0f, preferredOffset = 0.0f, clearance = 0.0f, step = 0.0f, cell = 0.0f;
        bool operator==(const PlanKey&) const = default;
    };
    PlanKey _plan;
    bool _planned = false;
    uint64_t _generation = 0;  // counts Forget()s: a new path, new columns
    // What the tables' room was made for (see ReserveTables).
    uint64_t _reservedGeneration = ~uint64_t{0};
    float _reservedCeiling = 0.0f;
    // Per-frame work, kept for its room.
    std::vector<glm::vec3> _along;
    std::vector<char> _raw;
    std::vector<int> _blocked;
    std::vector<int> _rowsBlocked;
    std::vector<float> _cost, _value, _walled, _windowLeast;
    float _target = 0.0f;
    bool _cornered = false;
};

}  // namespace Skyvane
