/*
 * Maps pixels of an upright picture to its place in a texture and draws them as a quad. fillQuad
 * computes the four corners, asking texCoordAt for each texture coordinate, and draw sends them to
 * the renderer. Both must be used with the same region, since draw chooses the geometry by
 * rotated.
 */
#include "engine/render/TextureRegion.h"

#include "engine/render/Texture2D.h"

namespace eng {

Vec2 TextureRegion::texCoordAt(float u, float v) const {
    float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());
    const Vec2& o = rectInPixels.origin;
    if (!rotated) return {(o.x + u) / w, (o.y + v) / h};
    // Turned clockwise: the picture's left edge lies along the top of the stored rectangle.
    return {(o.x + rectInPixels.size.height - v) / w, (o.y + u) / h};
}

void TextureRegion::fillQuad(Vertex quad[4], const Rect& part, const Rect& area, const AffineTransform& transform,
                             const Color4B& color, bool flipX, bool flipY) const {
    for (int i = 0; i < 4; ++i) {
        float cx = float(i & 1), cy = float(i >> 1);  // 0 = left / bottom
        float u = part.origin.x + (flipX ? 1 - cx : cx) * part.size.width;
        // v runs down while cy runs up, hence 1 - cy when not flipped. Flipping changes only the
        // texture coordinates; the corners stay put.
        float v = part.origin.y + (flipY ? cy : 1 - cy) * part.size.height;
        Vec2 local(area.origin.x + cx * area.size.width, area.origin.y + cy * area.size.height);
        quad[i] = {transform.apply(local), color, texCoordAt(u, v)};
    }
}

void TextureRegion::draw(Renderer& renderer, Texture2D* drawnTexture, const BlendFunc& blend,
                         const Vertex quad[4]) const {
    if (!rotated) {
        renderer.drawQuad(drawnTexture, blend, quad);
        return;
    }
    Vertex fan[5] = {quad[0], quad[1], quad[2], quad[3], quad[0]};
    // The middle of the diagonal from corner 0 to corner 3 is the centre, and stays so under an
    // affine transform.
    fan[4].position = (quad[0].position + quad[3].position) * 0.5f;
    fan[4].texCoord = (quad[0].texCoord + quad[3].texCoord) * 0.5f;
    static const uint16_t indices[12] = {4, 0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0};
    renderer.drawTriangles(drawnTexture, blend, fan, 5, indices, 12);
}

}  // namespace eng
