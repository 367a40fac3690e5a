// GlStaticBatcher: merges the scenery that stands still into few big meshes, one per material and grid cell
// (a chunk), each culled as a whole by the view and the fog, and by its parts inside (see Mesh::parts).
// Update(frame) each frame; draw chunks() in place of the items they hold, and loose() as before.
// An item joins a chunk once it has kept its place, mesh and surface for `stillFrames` frames, and leaves it
// the frame it changes; a chunk whose members changed is baked again (its mesh gets a new version).
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderFrame.hpp"

namespace Skyvane::Engine::Gl {

class GlStaticBatcher {
public:
    struct Settings {
        // Metres, on the ground plane: a chunk covers a cell, and is baked again whole when one of its members
        // changes; inside, its triangles come in parts of a smaller cell each, culled apart (see Mesh::parts).
        float cellSize = 128.0f;
        float partCellSize = 16.0f;
        int stillFrames = 30;
        // Items with more triangles keep their own draws: big meshes are culled by their own clusters.
        size_t maxItemTriangles = 2047;
    };

    GlStaticBatcher() : GlStaticBatcher(Settings{}) {}
    explicit GlStaticBatcher(Settings settings) : _settings(settings) {}

    // Sorts this frame's opaque items into chunks and loose ones; culls the chunks to the frame's camera.
    // The frame must outlive the next Update (loose() points into it).
    void Update(const RenderFrame& frame);

    // Items drawn on their own this frame (all of frame.opaque but the merged ones), in the frame's order.
    const std::vector<const DrawItem*>& loose() const { return _loose; }
    // One item per chunk: its merged mesh in world space (identity model), the members' surface, the chunk's
    // bounds, in view or not (a chunk out of view still casts its shadow).
    const std::vector<const DrawItem*>& chunks() const { return _chunkItems; }
    // How many items the chunks hold, and how many chunks were baked this frame.
    size_t mergedItems() const { return _mergedItems; }
    int chunksBaked() const { return _chunksBaked; }

    // Whether an item may ever be merged: unskinned, opaque without blending, casting shadows (so the frame
    // always holds it, in view or not), not mirrored, small, and not an open sheet facing up (whose shadow
    // is cast differently when it is big).
    bool Mergeable(const DrawItem& item);

private:
    struct Track {
        glm::mat4 model{1.0f};
        uint64_t version = 0;
        uint64_t surface = 0;
        int64_t stillSince = 0;
        int64_t seen = 0;
    };
    struct Chunk {
        std::unique_ptr<Mesh> mesh;
        DrawItem item;
        uint64_t signature = 0;       // of the members baked into the mesh
        uint64_t nextSignature = 0;   // of this frame's members
        float pieceSize = 0.0f;       // the largest member's half diagonal: how small the pieces are for the fog
        std::vector<const DrawItem*> members;
    };
    struct MeshFacts {
        uint64_t version = 0;
        bool closed = false;
        bool facesUp = false;   // every face looks up
        int64_t used = 0;       // the last frame that asked
    };

    const MeshFacts& Facts(const Mesh& mesh);
    void Bake(Chunk& chunk) const;

    Settings _settings;
    int64_t _frame = 0;
    int64_t _nextChunkId = -1;
    std::unordered_map<uint64_t, Track> _tracks;       // by object and mesh
    std::unordered_map<uint64_t, Chunk> _chunks;       // by material and cell
    std::unordered_map<const Mesh*, MeshFacts> _meshFacts;
    std::vector<const DrawItem*> _loose, _chunkItems;
    size_t _mergedItems = 0;
    int _chunksBaked = 0;
};

}  // namespace Skyvane::Engine::Gl
