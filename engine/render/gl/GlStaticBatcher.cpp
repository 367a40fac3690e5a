#include "engine/render/gl/GlStaticBatcher.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/vec2.hpp>

#include "engine/core/HashMix.hpp"
#include "engine/render/RenderFrameBuilder.hpp"
#include "engine/render/gl/GlMeshLayout.hpp"

namespace Skyvane::Engine::Gl {
namespace {

// Everything of a surface that the draw of a merged mesh must share: its members differ in nothing else.
uint64_t SurfaceKey(const DrawItem& item) {
    const SurfaceState& s = item.surface;
    uint64_t h = HashMixFloats(0, &s.baseColor[0], 4);
    h = HashMixFloats(h, &s.emission[0], 4);
    h = HashMixFloats(h, &s.smoothness, 1);
    h = HashMix(h, static_cast<uint64_t>(s.lit) | static_cast<uint64_t>(s.zWrite) << 1 | static_cast<uint64_t>(s.premultiplyAlpha) << 2 |
                   static_cast<uint64_t>(item.receiveShadows) << 3 | static_cast<uint64_t>(s.cull) << 4);
    h = HashMix(h, static_cast<uint64_t>(s.srcBlend) << 8 | static_cast<uint64_t>(s.dstBlend));
    return HashMix(h, static_cast<uint64_t>(static_cast<int64_t>(s.renderQueue)));
}

// Interleaves the bits of two cell coordinates.
uint32_t Morton(uint32_t a, uint32_t b) {
    uint32_t code = 0;
    for (uint32_t bit = 0; bit < 16; ++bit) code |= ((a >> bit) & 1u) << (2 * bit) | ((b >> bit) & 1u) << (2 * bit + 1);
    return code;
}

uint64_t TrackKey(const DrawItem& item) { return HashMix(static_cast<uint64_t>(item.objectId), reinterpret_cast<uintptr_t>(item.mesh)); }

}  // namespace

const GlStaticBatcher::MeshFacts& GlStaticBatcher::Facts(const Mesh& mesh) {
    MeshFacts& facts = _meshFacts[&mesh];
    facts.used = _frame;
    if (facts.version == mesh.version()) return facts;
    facts.version = mesh.version();
    facts.closed = GlMeshLayout(mesh).closed();
    facts.facesUp = std::all_of(mesh.indices.begin(), mesh.indices.end(), [&](uint32_t i) {
        return i < mesh.vertices.size() && mesh.vertices[i].normal.y > 0.0f;
    });
    return facts;
}

bool GlStaticBatcher::Mergeable(const DrawItem& item) {
    if (!item.mesh || item.skinOffset >= 0 || !item.castShadows || item.surface.blends() || item.surface.drawnTransparent()) return false;
    if (item.mesh->triangleCount() == 0 || item.mesh->triangleCount() > _settings.maxItemTriangles) return false;
    // A mirroring matrix turns the faces inside out, which a mesh of its own draw culls the other way round.
    if (glm::determinant(glm::mat3(item.model)) <= 0.0f) return false;
    const MeshFacts& facts = Facts(*item.mesh);
    return facts.closed || !facts.facesUp;
}

void GlStaticBatcher::Bake(Chunk& chunk) const {
    // Members by part (cells in Morton order, so parts next to each other in space mostly follow each other
    // and a view's parts come in few runs), then in a fixed order, so the same scenery bakes the same mesh.
    auto partCell = [&](const DrawItem* item) {
        const glm::vec3 centre = item->bounds.center();
        return glm::ivec2(static_cast<int>(std::floor(centre.x / _settings.partCellSize)), static_cast<int>(std::floor(centre.z / _settings.partCellSize)));
    };
    glm::ivec2 lowest(std::numeric_limits<int>::max());
    for (const DrawItem* member : chunk.members) lowest = glm::min(lowest, partCell(member));
    std::vector<std::pair<uint32_t, const DrawItem*>> order;
    order.reserve(chunk.members.size());
    for (const DrawItem* member : chunk.members) {
        const glm::ivec2 cell = partCell(member) - lowest;
        order.emplace_back(Morton(static_cast<uint32_t>(cell.x), static_cast<uint32_t>(cell.y)), member);
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->objectId != b.second->objectId ? a.second->objectId < b.second->objectId : a.second->mesh < b.second->mesh;
    });

    Mesh& mesh = *chunk.mesh;
    mesh.vertices.clear();
    mesh.indices.clear();
    mesh.parts.clear();
    chunk.pieceSize = 0.0f;
    for (size_t n = 0; n < order.size(); ++n) {
        const DrawItem* member = order[n].second;
        if (n == 0 || order[n - 1].first != order[n].first)
            mesh.parts.push_back(MeshPart{member->bounds, static_cast<uint32_t>(mesh.indices.size()), 0});
        MeshPart& part = mesh.parts.back();
        part.bounds.min = glm::min(part.bounds.min, member->bounds.min);
        part.bounds.max = glm::max(part.bounds.max, member->bounds.max);
        const Mesh& source = *member->mesh;
        const glm::mat4& model = member->model;
        const glm::mat3 turn(model);
        const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
        for (const Vertex& v : source.vertices) {
            Vertex w = v;
            w.position = glm::vec3(model * glm::vec4(v.position, 1.0f));
            // As a draw of its own would turn it (the scenery is scaled uniformly), so the light stays the same.
            w.normal = glm::normalize(turn * v.normal);
            w.bone = 0;
            mesh.vertices.push_back(w);
        }
        for (uint32_t index : source.indices) mesh.indices.push_back(base + index);
        part.indexCount += static_cast<uint32_t>(source.indices.size());
        chunk.pieceSize = std::max(chunk.pieceSize, glm::length(member->bounds.extents()));
    }
    mesh.MarkChanged();
    chunk.signature = chunk.nextSignature;
}

void GlStaticBatcher::Update(const RenderFrame& frame) {
    ++_frame;
    _loose.clear();
    _chunkItems.clear();
    _mergedItems = 0;
    _chunksBaked = 0;
    for (auto& [key, chunk] : _chunks) {
        chunk.members.clear();
        chunk.nextSignature = 0;
    }

    for (const DrawItem& item : frame.opaque) {
        if (!Mergeable(item)) {
            _loose.push_back(&item);
            continue;
        }
        const uint64_t surface = SurfaceKey(item);
        Track& track = _tracks[TrackKey(item)];
        if (track.seen == 0 || track.model != item.model || track.version != item.mesh->version() || track.surface != surface) {
            track.model = item.model;
            track.version = item.mesh->version();
            track.surface = surface;
            track.stillSince = _frame;
        }
        track.seen = _frame;
        if (_frame - track.stillSince < _settings.stillFrames) {
            _loose.push_back(&item);
            continue;
        }
        const glm::vec3 centre = item.bounds.center();
        const auto cellX = static_cast<int64_t>(std::floor(centre.x / _settings.cellSize));
        const auto cellZ = static_cast<int64_t>(std::floor(centre.z / _settings.cellSize));
        const uint64_t chunkKey = HashMix(HashMix(HashMix(surface, Facts(*item.mesh).closed), static_cast<uint64_t>(cellX)), static_cast<uint64_t>(cellZ));
        Chunk& chunk = _chunks[chunkKey];
        chunk.members.push_back(&item);
        uint64_t member = HashMixFloats(HashMix(TrackKey(item), item.mesh->version()), &item.model[0][0], 16);
        chunk.nextSignature += member;   // the order of the members does not matter
        ++_mergedItems;
    }
    for (auto it = _tracks.begin(); it != _tracks.end();) it = it->second.seen == _frame ? std::next(it) : _tracks.erase(it);
    if (_frame % 600 == 0) {
        // Forget meshes nothing drew for a while (a freed mesh's address may come back with another mesh,
        // which its version tells apart, but the entry would stay for good).
        for (auto it = _meshFacts.begin(); it != _meshFacts.end();) it = _frame - it->second.used > 600 ? _meshFacts.erase(it) : std::next(it);
    }

    const glm::vec3 eye = frame.camera.position;
    const auto planes = RenderFrameBuilder::FrustumPlanes(frame.camera.projection * frame.camera.view);
    for (auto it = _chunks.begin(); it != _chunks.end();) {
        Chunk& chunk = it->second;
        if (chunk.members.empty()) {
            it = _chunks.erase(it);
            continue;
        }
        if (!chunk.mesh || chunk.signature != chunk.nextSignature) {
            if (!chunk.mesh) {
                chunk.mesh = std::make_unique<Mesh>();
                chunk.mesh->name = "static scenery";
                chunk.item.objectId = _nextChunkId--;
            }
            Bake(chunk);
            ++_chunksBaked;
        }
        DrawItem& item = chunk.item;
        const DrawItem& first = *chunk.members.front();
        item.mesh = chunk.mesh.get();
        item.model = glm::mat4(1.0f);
        item.surface = first.surface;
        item.castShadows = true;
        item.receiveShadows = first.receiveShadows;
        item.bounds = chunk.mesh->bounds();
        item.pieceSize = chunk.pieceSize;
        item.inView = frame.camera.valid && RenderFrameBuilder::BoxInFrustum(planes, item.bounds) &&
                      !RenderFrameBuilder::HiddenByFog(frame.environment, eye, item.bounds, chunk.pieceSize);
        // Its nearest corner along the view: a chunk reaches from close by far ahead, and what it holds close by
        // should hide what lies behind it.
        const glm::vec3 forward = frame.camera.forward;
        item.viewDepth = glm::dot(item.bounds.center() - eye, forward) - glm::dot(item.bounds.extents(), glm::abs(forward));
        _chunkItems.push_back(&item);
        ++it;
    }
    // In a fixed order too: near to far is sorted out by the renderer.
    std::sort(_chunkItems.begin(), _chunkItems.end(), [](const DrawItem* a, const DrawItem* b) { return a->objectId > b->objectId; });
}

}  // namespace Skyvane::Engine::Gl
