#pragma once

#include <SDL2/SDL_blendmode.h>
#include <SDL2/SDL_render.h>

#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/draw/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/draw/Viewport.h"
#include "engine/platform/sdl/SdlQuadCopy.h"
#include "engine/platform/sdl/SdlTriangleSplitter.h"

namespace eng {

// Submits a renderer's batches to an SDL_Renderer (a window's, or the software renderer of an
// offscreen surface): upright picture rectangles through SDL's copy, other triangles in
// SDL_RenderGeometry runs. The design area is letterboxed into the output: scaled to fit,
// centred, nothing drawn on the borders. Textured triangles too large for SDL's software
// rasteriser are drawn in pieces; opaque pictures drawn fully opaque are not blended. On a
// software renderer the pictures' pixels stay in memory once: SDL's copy, lent to the texture. Textures are uploaded
// on first use and again when their pixels change; uploads of textures nothing else holds any
// more are released after each submission.
class SdlRenderBackend {
public:
    // The renderer stays the caller's and must outlive the backend.
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend();
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // Fills the whole output, borders included.
    void clear(const Color4B& color);
    void submit(const Renderer& renderer, const Size& designSize);
    // On a software renderer, takes over the pixels of the textures it does not hold yet. Moving
    // a picture in holds it twice for a moment: a backend that draws every frame does it as soon
    // as a picture is loaded, while less else is in memory, rather than when it is first drawn.
    void uploadAhead(const std::vector<Texture2D*>& textures);

    const Viewport& getViewport() const { return _viewport; }
    size_t getLastDrawCallCount() const { return _lastDrawCalls; }
    size_t getUploadedTextureCount() const { return _textures.size(); }
    bool supportsCustomBlendModes() const { return _customBlendModes; }

    // The SDL blend mode for a blend function: the standard mode when it computes the same
    // colour, else a composed custom mode where the renderer supports it, else the nearest
    // standard mode.
    SDL_BlendMode blendModeFor(const BlendFunc& blend) const;
    static SDL_BlendMode exactStandardBlendMode(const BlendFunc& blend);
    static SDL_BlendMode nearestStandardBlendMode(const BlendFunc& blend);

private:
    struct Upload {
        RefPtr<Texture2D> texture;
        SDL_Texture* sdlTexture = nullptr;
        unsigned version = 0;
    };
    SDL_Texture* textureFor(Texture2D* texture);
    SDL_Texture* uploadLending(Texture2D* texture);
    void release(Upload& upload);
    static SDL_Surface* movedOut(const SDL_Surface* lent);
    void convertVertices(const Renderer& renderer);
    void applyClip(const PixelBounds& bounds);
    void drawBatch(const DrawBatch& batch, SDL_Texture* texture);
    void drawCopy(const SdlQuadCopy& copy, SDL_Texture* texture);
    bool coversOpaquely(const DrawBatch& batch) const;
    void releaseUnusedTextures();
    bool probeCustomBlendModes();

    SDL_Renderer* _renderer;
    bool _customBlendModes = false;
    bool _lendsPixels = false;
    Viewport _viewport;
    size_t _lastDrawCalls = 0;
    std::unordered_map<Texture2D*, Upload> _textures;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    SdlTriangleSplitter _splitter;
};

}  // namespace eng
