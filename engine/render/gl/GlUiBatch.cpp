/*
 * Draws a UI draw list as textured, alpha-blended triangles and keeps GL copies of the textures it
 * uses. Draw checks the list, uploads its vertices and indices whole, sets the blend state, then
 * walks the commands in order, joining neighbours where it can. For each resulting run it asks
 * Texture for a GL name, which may upload pixels on the spot. The program is held by reference and
 * must outlive the batch.
 */
#include "engine/render/gl/GlUiBatch.hpp"

#include <glm/vec2.hpp>

#include "engine/core/Log.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiTextures.hpp"

namespace Skyvane::Engine::Gl {

GlUiBatch::GlUiBatch(GlProgram& program) : _program(program) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

GlUiBatch::~GlUiBatch() {
    for (auto& [id, t] : _textures) glDeleteTextures(1, &t.texture);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteVertexArrays(1, &_vao);
}

// Returns the GL texture for an id, uploading it on first use or when the source's version has
// moved on. An unknown id falls back to the white texture and shares its cache entry, since the
// key is the id of the source found; without even that, the result is 0.
GLuint GlUiBatch::Texture(int id) {
    const UiTexture* source = UiTextures::Get(id);
    if (!source) source = UiTextures::Get(UiTextures::White);
    if (!source) return 0;
    Uploaded& t = _textures[source->id];
    if (t.texture && t.version == source->version) return t.texture;
    if (!t.texture) glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are stored top-down and uv (0,0) is the first stored pixel: uploading as is keeps that mapping.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, source->width, source->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, source->pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = source->version;
    return t.texture;
}

int GlUiBatch::Draw(const UiDrawList& list, int width, int height) {
    if (list.commands.empty() || list.vertices.empty() || list.indices.empty()) return 0;
    // An index past the vertices would read outside the buffer (WebGL refuses the draw): skip such a list.
    for (uint32_t index : list.indices)
        if (index >= list.vertices.size()) {
            // The flag limits this to one message per batch, as a bad list may come back every
            // frame.
            if (!_warnedBadList) Log::Error("UI draw list has an index past its vertices; not drawn");
            _warnedBadList = true;
            return 0;
        }
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
    _program.Use();
    _program.Set("uScreenSize", glm::vec2(static_cast<float>(width), static_cast<float>(height)));
    // Texture unit 0, the one made active below, so the binds in Texture and in the loop reach
    // this sampler.
    _program.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    int draws = 0;
    const size_t indexCount = list.indices.size();
    size_t i = 0;
    while (i < list.commands.size()) {
        const UiDrawCommand& first = list.commands[i];
        // Commands at 0 with 6 indices and at 6 with 12 become one draw of 0 to 18; one starting
        // at 24 begins a new run. Only neighbours join, so the painting order holds.
        uint32_t start = first.firstIndex, end = first.firstIndex + first.indexCount;
        size_t j = i + 1;
        // Merge following commands that use the same texture and continue the index range.
        while (j < list.commands.size() && list.commands[j].texture == first.texture && list.commands[j].firstIndex == end) {
            end += list.commands[j].indexCount;
            ++j;
        }
        // Advanced before the check below, so a skipped run cannot stall the loop.
        i = j;
        // Drops runs that start past the indices, are empty, or whose 32-bit end wrapped below the
        // start.
        if (start >= indexCount || end <= start) continue;
        // A run reaching past the buffer is cut short: 90 to 120 with 100 indices draws 10.
        end = static_cast<uint32_t>(std::min<size_t>(end, indexCount));
        glBindTexture(GL_TEXTURE_2D, Texture(first.texture));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(end - start), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(start) * sizeof(uint32_t)));
        ++draws;
    }
    glBindVertexArray(0);
    return draws;
}

}  // namespace Skyvane::Engine::Gl
