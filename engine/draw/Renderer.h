#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

class Texture2D;

enum class BlendFactor {
    Zero, One, SrcColor, OneMinusSrcColor, SrcAlpha, OneMinusSrcAlpha,
    DstColor, OneMinusDstColor, DstAlpha, OneMinusDstAlpha
};

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    static constexpr BlendFunc alphaNonPremultiplied() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc alphaPremultiplied() { return {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
};

// Positions in window points (origin bottom left); texture coordinates 0 … 1.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

// One draw call: consecutive triangles with one texture, one blend function and one clip.
struct DrawBatch {
    Texture2D* texture = nullptr;  // nullptr: solid colour
    BlendFunc blend;
    bool clipped = false;
    Rect clip;  // window points
    size_t firstIndex = 0;
    size_t indexCount = 0;
};

// Collects the frame's triangles in drawing order and merges consecutive draws that share a
// texture, a blend function and a clip into one batch. A backend then submits the batches.
class Renderer {
public:
    void beginFrame();

    // A quad given as bottom-left, bottom-right, top-left, top-right.
    void drawQuad(Texture2D* texture, BlendFunc blend, const Vertex quad[4]);
    void drawTriangles(Texture2D* texture, BlendFunc blend, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount);
    void drawSolidRect(const Rect& windowRect, const Color4B& color);

    // Clip rectangles nest (intersected); in window points.
    void pushClipRect(const Rect& windowRect);
    void popClipRect();

    const std::vector<Vertex>& vertices() const { return _vertices; }
    const std::vector<uint32_t>& indices() const { return _indices; }
    const std::vector<DrawBatch>& batches() const { return _batches; }
    size_t drawCallCount() const { return _batches.size(); }

private:
    DrawBatch& batchFor(Texture2D* texture, BlendFunc blend);

    std::vector<Vertex> _vertices;
    std::vector<uint32_t> _indices;
    std::vector<DrawBatch> _batches;
    std::vector<Rect> _clipStack;
};

}  // namespace eng
