/*
 * Gathers a frame's triangles into one vertex list and one index list, cut into batches that share
 * texture, blend and clip. Quads and solid rectangles all pass through drawTriangles, which asks
 * batchFor where to add them. Call beginFrame first, since it empties the lists and the clip
 * stack.
 */
#include "engine/draw/Renderer.h"

#include <algorithm>

namespace eng {

void Renderer::beginFrame() {
    _vertices.clear();
    _indices.clear();
    _batches.clear();
    _clipStack.clear();
}

DrawBatch& Renderer::batchFor(Texture2D* texture, BlendFunc blend) {
    bool clipped = !_clipStack.empty();
    Rect clip = clipped ? _clipStack.back() : Rect();
    if (!_batches.empty()) {
        // Only the last batch may grow, which keeps the drawing order: textures A, B, A make three
        // batches.
        DrawBatch& last = _batches.back();
        if (last.texture == texture && last.blend == blend && last.clipped == clipped &&
            (!clipped || last.clip == clip))
            return last;
    }
    DrawBatch batch;
    batch.texture = texture;
    batch.blend = blend;
    batch.clipped = clipped;
    batch.clip = clip;
    batch.firstIndex = _indices.size();
    _batches.push_back(batch);
    return _batches.back();
}

void Renderer::drawQuad(Texture2D* texture, BlendFunc blend, const Vertex quad[4]) {
    // The two triangles share the edge between corners 1 and 2, so corners must come in rows, not
    // around the outline.
    static const uint16_t quadIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, blend, quad, 4, quadIndices, 6);
}

void Renderer::drawTriangles(Texture2D* texture, BlendFunc blend, const Vertex* vertices, size_t vertexCount,
                             const uint16_t* indices, size_t indexCount) {
    // Returning before batchFor avoids leaving an empty batch.
    if (vertexCount == 0 || indexCount == 0) return;
    DrawBatch& batch = batchFor(texture, blend);
    // Taken before the insert: with 4 vertices present, index 3 of the next quad becomes 7.
    uint32_t base = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    for (size_t i = 0; i < indexCount; ++i) _indices.push_back(base + indices[i]);
    batch.indexCount += indexCount;
}

void Renderer::drawSolidRect(const Rect& r, const Color4B& color) {
    Vertex quad[4] = {{{r.getMinX(), r.getMinY()}, color, {0, 0}},
                      {{r.getMaxX(), r.getMinY()}, color, {1, 0}},
                      {{r.getMinX(), r.getMaxY()}, color, {0, 1}},
                      {{r.getMaxX(), r.getMaxY()}, color, {1, 1}}};
    drawQuad(nullptr, BlendFunc::alphaNonPremultiplied(), quad);
}

void Renderer::pushClipRect(const Rect& r) {
    Rect clip = r;
    if (!_clipStack.empty()) {
        const Rect& outer = _clipStack.back();
        float minX = std::max(outer.getMinX(), r.getMinX()), minY = std::max(outer.getMinY(), r.getMinY());
        float maxX = std::min(outer.getMaxX(), r.getMaxX()), maxY = std::min(outer.getMaxY(), r.getMaxY());
        // Stored clips are already cut by their outer ones, so the top suffices. Spans 0 to 100
        // and 80 to 130 leave 80 to 100; disjoint ones get size zero, not a negative one.
        clip = Rect(minX, minY, std::max(0.f, maxX - minX), std::max(0.f, maxY - minY));
    }
    _clipStack.push_back(clip);
}

void Renderer::popClipRect() {
    // A pop without a matching push does nothing.
    if (!_clipStack.empty()) _clipStack.pop_back();
}

}  // namespace eng
