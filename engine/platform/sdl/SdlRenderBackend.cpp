#include "engine/platform/sdl/SdlRenderBackend.h"

#include <SDL2/SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "engine/base/Log.h"

namespace eng {

namespace {

SDL_BlendFactor sdlFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One:
            return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcColor:
            return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha:
            return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor:
            return SDL_BLENDFACTOR_DST_COLOR;
        case BlendFactor::OneMinusDstColor:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha:
            return SDL_BLENDFACTOR_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
    }
    // Reached only by a value outside the listed enumerators.
    return SDL_BLENDFACTOR_ONE;
}

// Colour and alpha use the same factors, so each channel becomes source × src + destination × dst.
SDL_BlendMode composed(const BlendFunc& b) {
    SDL_BlendFactor src = sdlFactor(b.src), dst = sdlFactor(b.dst);
    return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
}

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// Rows copied a step at a time when a picture moves into SDL's memory.
constexpr int kRowsPerStep = 64;

// Gives the whole memory pages inside [begin, begin + bytes) back to the system; they read as
// zeros afterwards. Memory that is only written or freed from then on costs nothing while it waits.
void releasePages(void* begin, size_t bytes) {
    const auto page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (uintptr_t(begin) + page - 1) / page * page;
    const uintptr_t last = (uintptr_t(begin) + bytes) / page * page;
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

// Copies a picture into SDL's freshly zeroed memory without holding both whole in memory: SDL's
// pages are given back first and come back row by row as they are written, and the picture's
// own rows go back as they are copied when its memory is freed right after (freeSource).
void movePixels(const SDL_Surface* from, uint8_t* to, int toPitch, bool freeSource) {
    const size_t rowBytes = size_t(from->w) * 4;
    releasePages(to, size_t(toPitch) * size_t(from->h));
    auto* source = static_cast<uint8_t*>(from->pixels);
    for (int y = 0; y < from->h; y += kRowsPerStep) {
        const int rows = std::min(kRowsPerStep, from->h - y);
        for (int r = y; r < y + rows; ++r)
            std::memcpy(to + size_t(toPitch) * size_t(r), source + size_t(from->pitch) * size_t(r), rowBytes);
        if (freeSource) releasePages(source + size_t(from->pitch) * size_t(y), size_t(from->pitch) * size_t(rows));
    }
}

}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : _renderer(renderer) {
    _customBlendModes = probeCustomBlendModes();
    SDL_RendererInfo info{};
    _lendsPixels = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [texture, upload] : _textures) release(upload);
}

// Tries a blend that no standard mode expresses on a throwaway 1 × 1 texture; SDL returns 0 when
// the renderer accepts it. If the texture cannot be created, custom modes count as unsupported.
bool SdlRenderBackend::probeCustomBlendModes() {
    SDL_Texture* probe = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!probe) return false;
    BlendFunc oneMinusDst{BlendFactor::OneMinusDstColor, BlendFactor::One};
    bool supported = SDL_SetTextureBlendMode(probe, composed(oneMinusDst)) == 0;
    SDL_DestroyTexture(probe);
    return supported;
}

// SDL_BLENDMODE_INVALID means no match here. Only the colour formula is compared; the alpha
// written may differ.
SDL_BlendMode SdlRenderBackend::exactStandardBlendMode(const BlendFunc& b) {
    using F = BlendFactor;
    if (b.src == F::One && b.dst == F::Zero) return SDL_BLENDMODE_NONE;
    if (b.src == F::SrcAlpha && b.dst == F::OneMinusSrcAlpha) return SDL_BLENDMODE_BLEND;
    if (b.src == F::SrcAlpha && b.dst == F::One) return SDL_BLENDMODE_ADD;
    // Both pairs give source × destination: one scales the source by the destination, the other
    // the reverse.
    if ((b.src == F::DstColor && b.dst == F::Zero) || (b.src == F::Zero && b.dst == F::SrcColor))
        return SDL_BLENDMODE_MOD;
    if (b.src == F::DstColor && b.dst == F::OneMinusSrcAlpha) return SDL_BLENDMODE_MUL;
    return SDL_BLENDMODE_INVALID;
}

SDL_BlendMode SdlRenderBackend::nearestStandardBlendMode(const BlendFunc& b) {
    SDL_BlendMode exact = exactStandardBlendMode(b);
    if (exact != SDL_BLENDMODE_INVALID) return exact;
    using F = BlendFactor;
    // The order of the tests decides mixed cases: {DstColor, One} adds here and never reaches the
    // modulate test below. {One, OneMinusSrcAlpha} passes every test and ends as BLEND, which
    // multiplies the source by its alpha once more.
    if (b.dst == F::One || b.dst == F::OneMinusSrcColor) return SDL_BLENDMODE_ADD;
    if (b.src == F::DstColor || b.src == F::Zero) return SDL_BLENDMODE_MOD;
    if (b.dst == F::Zero) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

SDL_BlendMode SdlRenderBackend::blendModeFor(const BlendFunc& b) const {
    SDL_BlendMode exact = exactStandardBlendMode(b);
    if (exact != SDL_BLENDMODE_INVALID) return exact;
    return _customBlendModes ? composed(b) : nearestStandardBlendMode(b);
}

void SdlRenderBackend::clear(const Color4B& c) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
}

SDL_Texture* SdlRenderBackend::textureFor(Texture2D* texture) {
    auto it = _textures.find(texture);
    if (it != _textures.end() && it->second.version == texture->getVersion()) return it->second.sdlTexture;
    if (it != _textures.end()) {
        release(it->second);
        _textures.erase(it);
    }
    const bool lend = _lendsPixels && texture->canBorrowPixels();
    SDL_Texture* sdlTexture = lend ? uploadLending(texture) : SDL_CreateTextureFromSurface(_renderer, texture->getSurface());
    if (!sdlTexture) {
        log("SdlRenderBackend: cannot upload texture '%s': %s", texture->getName().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(sdlTexture, SDL_ScaleModeLinear);
    _textures[texture] = {texture, sdlTexture, texture->getVersion()};
    return sdlTexture;
}

// SDL's software renderer keeps a streaming texture's pixels in memory of its own that locking
// hands out directly and that stays where it is while the texture lives: the texture reads
// them from there and frees its copy.
SDL_Texture* SdlRenderBackend::uploadLending(Texture2D* texture) {
    SDL_Surface* own = texture->getSurface();
    if (!own) return nullptr;
    SDL_Texture* sdlTexture =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, own->w, own->h);
    if (!sdlTexture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(sdlTexture, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(sdlTexture);
        return nullptr;
    }
    SDL_Surface* lent = SDL_CreateRGBSurfaceWithFormatFrom(pixels, own->w, own->h, 32, pitch, SDL_PIXELFORMAT_RGBA32);
    if (!lent)
        log("SdlRenderBackend: texture '%s' keeps its own pixels: %s", texture->getName().c_str(), SDL_GetError());
    // The texture frees its own pixels when it borrows, unless they are memory it never owned.
    movePixels(own, static_cast<uint8_t*>(pixels), pitch, lent && !(own->flags & SDL_PREALLOC));
    SDL_UnlockTexture(sdlTexture);
    SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    if (lent) texture->borrowPixels(lent, this);
    return sdlTexture;
}

// A texture that lives on gets its pixels back, moved out of SDL's copy, which goes right after.
void SdlRenderBackend::release(Upload& upload) {
    Texture2D* texture = upload.texture.get();
    if (texture->isBorrowingFrom(this)) texture->returnPixels(this, movedOut(texture->getSurface()));
    SDL_DestroyTexture(upload.sdlTexture);
}

// A surface of its own for lent pixels, in memory that is not cleared first (every row is
// written), so that it fills as SDL's pages go.
SDL_Surface* SdlRenderBackend::movedOut(const SDL_Surface* lent) {
    const int pitch = lent->w * 4;
    void* pixels = SDL_malloc(size_t(pitch) * size_t(lent->h));
    if (!pixels) return nullptr;
    SDL_Surface* own = SDL_CreateRGBSurfaceWithFormatFrom(pixels, lent->w, lent->h, 32, pitch, SDL_PIXELFORMAT_RGBA32);
    if (!own) {
        SDL_free(pixels);
        return nullptr;
    }
    own->flags &= ~Uint32(SDL_PREALLOC);  // the pixels are the surface's: freed with it
    movePixels(lent, static_cast<uint8_t*>(own->pixels), pitch, true);
    return own;
}

// Needs the current _viewport, since positions become output pixels here. Texture coordinates are
// clamped to the texture, so 1.02 becomes 1 and a texture cannot repeat by running past its edge.
void SdlRenderBackend::convertVertices(const Renderer& renderer) {
    const auto& vertices = renderer.vertices();
    _vertices.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        Vec2 p = _viewport.toPixels(v.position);
        _vertices[i] = {{p.x, p.y},
                        {v.color.r, v.color.g, v.color.b, v.color.a},
                        {clamp01(v.texCoord.x), clamp01(v.texCoord.y)}};
    }
    const auto& indices = renderer.indices();
    _indices.assign(indices.begin(), indices.end());
}

void SdlRenderBackend::applyClip(const PixelBounds& bounds) {
    SDL_Rect clip{bounds.left, bounds.top, bounds.width(), bounds.height()};
    SDL_RenderSetClipRect(_renderer, &clip);
}

// Picture rectangles go to SDL's copy, the other triangles to SDL in runs; a textured triangle
// too large for SDL's rasteriser is drawn in pieces. Everything keeps its place in the batch, so
// the drawing order stays.
void SdlRenderBackend::drawBatch(const DrawBatch& batch, SDL_Texture* texture) {
    const int* indices = _indices.data() + batch.firstIndex;
    auto drawRun = [&](size_t first, size_t count) {
        if (count > 0)
            SDL_RenderGeometry(_renderer, texture, _vertices.data(), int(_vertices.size()), indices + first,
                               int(count));
    };
    if (!texture) {
        drawRun(0, batch.indexCount);
        return;
    }
    const Size texels = batch.texture->getContentSizeInPixels();
    const bool split = _splitter.plan(_vertices, indices, batch.indexCount, texels);
    size_t runStart = 0;
    for (size_t t = 0; 3 * t + 3 <= batch.indexCount; ++t) {
        if (3 * t + 6 <= batch.indexCount) {
            if (std::optional<SdlQuadCopy> copy = SdlQuadCopy::find(_vertices, indices + 3 * t, texels)) {
                drawRun(runStart, 3 * t - runStart);
                drawCopy(*copy, texture);
                runStart = 3 * (++t) + 3;
                continue;
            }
        }
        if (!split || _splitter.piecesPerEdge(t) == 1) continue;
        drawRun(runStart, 3 * t - runStart);
        runStart = 3 * t + 3;
        if (_splitter.piecesPerEdge(t) == 0) continue;
        // One piece a call: SDL 2.26's software renderer takes two triangles of a call for a
        // rectangle when the second has axis-aligned legs, and then leaves that one out.
        const std::vector<SDL_Vertex>& pieces = _splitter.cut(_vertices, indices, t);
        for (size_t k = 0; k + 3 <= pieces.size(); k += 3)
            SDL_RenderGeometry(_renderer, texture, pieces.data() + k, 3, nullptr, 0);
    }
    drawRun(runStart, batch.indexCount - runStart);
}

// The colour of the corners tints the copy as it tints triangles; the texture's modulation
// goes back to white for the triangles that follow.
void SdlRenderBackend::drawCopy(const SdlQuadCopy& copy, SDL_Texture* texture) {
    if (copy.destination.w <= 0 || copy.destination.h <= 0) return;
    const SDL_Color& c = copy.color;
    const bool tinted = c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255;
    if (tinted) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
    }
    SDL_RenderCopy(_renderer, texture, &copy.source, &copy.destination);
    if (tinted) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
}

// An opaque texture drawn with full alpha everywhere and a blend that then keeps only the
// source needs no blending.
bool SdlRenderBackend::coversOpaquely(const DrawBatch& batch) const {
    using F = BlendFactor;
    if (!batch.texture || !batch.texture->isOpaque()) return false;
    if (batch.blend.dst != F::OneMinusSrcAlpha || (batch.blend.src != F::SrcAlpha && batch.blend.src != F::One))
        return false;
    const int* indices = _indices.data() + batch.firstIndex;
    for (size_t i = 0; i < batch.indexCount; ++i)
        if (_vertices[size_t(indices[i])].color.a != 255) return false;
    return true;
}

void SdlRenderBackend::uploadAhead(const std::vector<Texture2D*>& textures) {
    if (!_lendsPixels) return;
    for (Texture2D* texture : textures)
        if (texture->canBorrowPixels() && _textures.find(texture) == _textures.end()) textureFor(texture);
}

void SdlRenderBackend::submit(const Renderer& renderer, const Size& designSize) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    _viewport = Viewport::fit(designSize, float(outW), float(outH));
    convertVertices(renderer);
    _lastDrawCalls = 0;
    for (const DrawBatch& batch : renderer.batches()) {
        if (batch.indexCount == 0) continue;
        if (batch.clipped && (batch.clip.size.width <= 0 || batch.clip.size.height <= 0)) continue;
        SDL_Texture* texture = batch.texture ? textureFor(batch.texture) : nullptr;
        if (batch.texture && !texture) continue;
        SDL_BlendMode mode = coversOpaquely(batch) ? SDL_BLENDMODE_NONE : blendModeFor(batch.blend);
        if (texture) {
            if (SDL_SetTextureBlendMode(texture, mode) != 0)
                SDL_SetTextureBlendMode(texture, nearestStandardBlendMode(batch.blend));
        } else if (SDL_SetRenderDrawBlendMode(_renderer, mode) != 0) {
            SDL_SetRenderDrawBlendMode(_renderer, nearestStandardBlendMode(batch.blend));
        }
        applyClip(_viewport.pixelBounds(batch.clipped ? &batch.clip : nullptr));
        drawBatch(batch, texture);
        ++_lastDrawCalls;
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    releaseUnusedTextures();
}

// A texture nothing else holds dies with its entry, its borrowed pixels unread.
void SdlRenderBackend::releaseUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.texture->getReferenceCount() == 1) {
            SDL_Texture* sdlTexture = it->second.sdlTexture;
            it = _textures.erase(it);
            SDL_DestroyTexture(sdlTexture);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
