#include "engine/platform/sdl/SdlQuadCopy.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Texture coordinates this close to a texel boundary count as on it.
constexpr float kTexelTolerance = 1e-3f;

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool wholeTexel(float coordinate, float texels, int& out) {
    float t = coordinate * texels;
    float rounded = std::round(t);
    if (!(std::abs(t - rounded) <= kTexelTolerance)) return false;  // also for non-finite values
    out = int(rounded);
    return true;
}

// An edge at a pixel position: pixels whose centres lie before it are outside. Neighbours
// sharing an edge get the same integer, so they neither overlap nor leave a gap.
int pixelEdge(float position) {
    return int(std::floor(position + 0.5f));
}

}  // namespace

std::optional<SdlQuadCopy> SdlQuadCopy::find(const std::vector<SDL_Vertex>& vertices, const int* indices,
                                             const Size& texels) {
    // The first triangle's corners, then the one corner the second adds; the second triangle
    // must share exactly two corners with the first.
    auto distinct = [](const int* c) { return c[0] != c[1] && c[1] != c[2] && c[0] != c[2]; };
    if (!distinct(indices) || !distinct(indices + 3)) return std::nullopt;
    int corners[4] = {indices[0], indices[1], indices[2], -1};
    int shared = 0;
    for (int k = 3; k < 6; ++k) {
        int index = indices[k];
        if (std::find(corners, corners + 3, index) != corners + 3) {
            ++shared;
        } else if (corners[3] == -1) {
            corners[3] = index;
        } else {
            return std::nullopt;
        }
    }
    if (shared != 2 || corners[3] == -1) return std::nullopt;

    const SDL_Vertex* v[4];
    for (int k = 0; k < 4; ++k) v[k] = &vertices[size_t(corners[k])];
    float left = v[0]->position.x, right = left, top = v[0]->position.y, bottom = top;
    for (const SDL_Vertex* p : v) {
        left = std::min(left, p->position.x), right = std::max(right, p->position.x);
        top = std::min(top, p->position.y), bottom = std::max(bottom, p->position.y);
    }
    if (!(left < right && top < bottom)) return std::nullopt;
    // Each corner of the rectangle exactly once, with the texture coordinate of its side.
    float uLeft = 0, uRight = 0, vTop = 0, vBottom = 0;
    bool seen[4] = {false, false, false, false};
    for (const SDL_Vertex* p : v) {
        bool atLeft = p->position.x == left, atTop = p->position.y == top;
        if (!atLeft && p->position.x != right) return std::nullopt;
        if (!atTop && p->position.y != bottom) return std::nullopt;
        int corner = (atLeft ? 0 : 1) + (atTop ? 0 : 2);
        if (seen[corner]) return std::nullopt;
        seen[corner] = true;
        if (!sameColor(p->color, v[0]->color)) return std::nullopt;
        (atLeft ? uLeft : uRight) = p->tex_coord.x;
        (atTop ? vTop : vBottom) = p->tex_coord.y;
    }
    for (const SDL_Vertex* p : v)
        if (p->tex_coord.x != (p->position.x == left ? uLeft : uRight) ||
            p->tex_coord.y != (p->position.y == top ? vTop : vBottom))
            return std::nullopt;
    // The two triangles split the rectangle along a diagonal: the corner the second adds lies
    // opposite one of the first's, never beside both.
    const SDL_Vertex* added = v[3];
    bool diagonal = false;
    for (int k = 0; k < 3; ++k)
        if (std::find(indices + 3, indices + 6, corners[k]) == indices + 6)
            diagonal = v[k]->position.x != added->position.x && v[k]->position.y != added->position.y;
    if (!diagonal) return std::nullopt;

    SdlQuadCopy copy{};
    int u0 = 0, u1 = 0, t0 = 0, t1 = 0;
    if (!wholeTexel(uLeft, texels.width, u0) || !wholeTexel(uRight, texels.width, u1) ||
        !wholeTexel(vTop, texels.height, t0) || !wholeTexel(vBottom, texels.height, t1))
        return std::nullopt;
    if (u0 >= u1 || t0 >= t1 || u0 < 0 || t0 < 0 || float(u1) > texels.width || float(t1) > texels.height)
        return std::nullopt;
    copy.source = {u0, t0, u1 - u0, t1 - t0};
    int x0 = pixelEdge(left), x1 = pixelEdge(right), y0 = pixelEdge(top), y1 = pixelEdge(bottom);
    copy.destination = {x0, y0, x1 - x0, y1 - y0};
    copy.color = v[0]->color;
    return copy;
}

}  // namespace eng
