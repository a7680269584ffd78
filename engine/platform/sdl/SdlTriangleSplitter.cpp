#include "engine/platform/sdl/SdlTriangleSplitter.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/base/Log.h"

namespace eng {

namespace {

// Half the product at which SDL 2.26 goes wrong (measured: a triangle of area × largest texel
// coordinate 2^28 still draws right, the next sizes above it read outside the texture).
constexpr double kTexelAreaLimit = double(1 << 27);

// Pieces along an edge that bring area × largest texel coordinate under the limit: the area
// shrinks with n², the texel coordinates stay.
int piecesNeeded(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const Size& texels) {
    double area = std::abs(double(b.position.x - a.position.x) * double(c.position.y - a.position.y) -
                           double(c.position.x - a.position.x) * double(b.position.y - a.position.y)) *
                  0.5;
    double texel = 0;
    for (const SDL_Vertex* v : {&a, &b, &c})
        texel = std::max({texel, double(v->tex_coord.x) * texels.width, double(v->tex_coord.y) * texels.height});
    double ratio = area * (texel + 1) / kTexelAreaLimit;
    if (!(ratio < double(SdlTriangleSplitter::kMaxPiecesPerEdge) * SdlTriangleSplitter::kMaxPiecesPerEdge))
        return SdlTriangleSplitter::kMaxPiecesPerEdge + 1;  // also for non-finite positions
    return ratio < 1 ? 1 : int(std::ceil(std::sqrt(ratio)));
}

float mix(float a, float b, float t) {
    return a + (b - a) * t;
}

uint8_t mix(uint8_t a, uint8_t b, float t) {
    return uint8_t(std::lround(mix(float(a), float(b), t)));
}

SDL_Vertex mix(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    return {{mix(a.position.x, b.position.x, t), mix(a.position.y, b.position.y, t)},
            {mix(a.color.r, b.color.r, t), mix(a.color.g, b.color.g, t), mix(a.color.b, b.color.b, t),
             mix(a.color.a, b.color.a, t)},
            {mix(a.tex_coord.x, b.tex_coord.x, t), mix(a.tex_coord.y, b.tex_coord.y, t)}};
}

// a + (b − a)·wb + (c − a)·wc for every attribute.
SDL_Vertex weighted(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float wb, float wc) {
    auto f = [&](float x, float y, float z) { return x + (y - x) * wb + (z - x) * wc; };
    auto byte = [&](uint8_t x, uint8_t y, uint8_t z) {
        return uint8_t(std::clamp(std::lround(f(float(x), float(y), float(z))), 0L, 255L));
    };
    return {{f(a.position.x, b.position.x, c.position.x), f(a.position.y, b.position.y, c.position.y)},
            {byte(a.color.r, b.color.r, c.color.r), byte(a.color.g, b.color.g, c.color.g),
             byte(a.color.b, b.color.b, c.color.b), byte(a.color.a, b.color.a, c.color.a)},
            {f(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x), f(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y)}};
}

// Point k of n on the edge between two corners, always computed from the corner with the
// lower vertex index, so that both triangles of a shared edge get the same bits.
SDL_Vertex onEdge(const std::vector<SDL_Vertex>& vertices, int from, int to, int k, int n) {
    if (from > to) std::swap(from, to), k = n - k;
    return mix(vertices[size_t(from)], vertices[size_t(to)], float(k) / float(n));
}

}  // namespace

int SdlTriangleSplitter::findGroup(int vertex) {
    while (_group[size_t(vertex)] != vertex) {
        _group[size_t(vertex)] = _group[size_t(_group[size_t(vertex)])];
        vertex = _group[size_t(vertex)];
    }
    return vertex;
}

bool SdlTriangleSplitter::plan(const std::vector<SDL_Vertex>& vertices, const int* indices, size_t indexCount,
                               const Size& texels) {
    size_t triangles = indexCount / 3;
    _pieces.assign(triangles, 1);
    bool anyTooLarge = false;
    for (size_t t = 0; t < triangles; ++t) {
        const int* c = indices + 3 * t;
        _pieces[t] = piecesNeeded(vertices[size_t(c[0])], vertices[size_t(c[1])], vertices[size_t(c[2])], texels);
        anyTooLarge = anyTooLarge || _pieces[t] > 1;
    }
    if (!anyTooLarge) return false;

    // Triangles that share a vertex form a group; every triangle of a group takes its largest n.
    _group.assign(vertices.size(), -1);
    for (size_t i = 0; i < 3 * triangles; ++i) _group[size_t(indices[i])] = indices[i];
    for (size_t t = 0; t < triangles; ++t) {
        const int* c = indices + 3 * t;
        for (int k = 1; k < 3; ++k) _group[size_t(findGroup(c[k]))] = findGroup(c[0]);
    }
    std::unordered_map<int, int> groupPieces;
    for (size_t t = 0; t < triangles; ++t) {
        int& n = groupPieces[findGroup(indices[3 * t])];
        n = std::max(n, _pieces[t]);
    }
    bool reported = false;
    for (size_t t = 0; t < triangles; ++t) {
        int n = groupPieces[findGroup(indices[3 * t])];
        if (n > kMaxPiecesPerEdge) {
            n = 0;
            if (!reported) log("SdlRenderBackend: textured triangles too large to draw in pieces are left out");
            reported = true;
        }
        _pieces[t] = n;
    }
    return true;
}

const std::vector<SDL_Vertex>& SdlTriangleSplitter::cut(const std::vector<SDL_Vertex>& vertices,
                                                        const int* indices, size_t t) {
    const int a = indices[3 * t], b = indices[3 * t + 1], c = indices[3 * t + 2];
    const int n = _pieces[t];
    // Point (i, j) = a + (b − a)·i/n + (c − a)·j/n, i + j ≤ n.
    auto point = [&](int i, int j) {
        if (j == 0) return onEdge(vertices, a, b, i, n);
        if (i == 0) return onEdge(vertices, a, c, j, n);
        if (i + j == n) return onEdge(vertices, b, c, j, n);
        return weighted(vertices[size_t(a)], vertices[size_t(b)], vertices[size_t(c)], float(i) / float(n),
                        float(j) / float(n));
    };
    _out.clear();
    for (int j = 0; j < n; ++j)
        for (int i = 0; i + j < n; ++i) {
            _out.insert(_out.end(), {point(i, j), point(i + 1, j), point(i, j + 1)});
            if (i + j + 1 < n) _out.insert(_out.end(), {point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)});
        }
    return _out;
}

}  // namespace eng
