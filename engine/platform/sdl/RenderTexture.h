#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/draw/Renderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"

struct SDL_Renderer;

namespace eng {

class Node;
class SdlRenderBackend;

// The offscreen target of every platform: node trees drawn into an RGBA picture by SDL's
// software renderer (no display needed), then saved as JPEG or PNG or read back pixel by pixel.
//   rt->beginWithClear({0, 0, 0, 0}); rt->visit(node); rt->end(); rt->saveToFile("shot.jpg",
//   ImageFormat::JPEG);
// Pixel coordinates have their origin at the bottom left, like window points.
class RenderTexture : public RenderTarget {
public:
    // Makes RenderTarget::create answer targets of this kind.
    static void installAsRenderTarget();
    // Window-sized (design size × content scale factor pixels).
    static RefPtr<RenderTexture> create();
    // Size in points; the picture has points × content scale factor pixels.
    static RefPtr<RenderTexture> create(float width, float height);
    ~RenderTexture() override;

    void begin() override;
    void beginWithClear(const Color4B& color) override;
    // Draws a node with its own position, scale and rotation, as if its parent were the window.
    void visit(Node* node) override;
    void end() override;
    // begin (cleared to opaque black), the director's running scene, end.
    void drawRunningScene() override;
    // The same with what `over` draws in window points after the scene (never part of it).
    void drawRunningScene(const std::function<void(Renderer&)>& over);
    void clear(const Color4B& color) override;

    // Into the writable directory; false and a log line on failure.
    bool saveToFile(const std::string& fileName, ImageFormat format) override;
    bool saveToFileAtPath(const std::string& path, ImageFormat format) override;

    Color4B getPixel(int x, int y) const override;
    // Pixels of a rectangle (clipped to the picture), bottom row first.
    std::vector<Color4B> readPixels(int x, int y, int width, int height) const override;

    Texture2D* getTexture() const { return _texture.get(); }
    int getPixelsWide() const { return _texture->getPixelsWide(); }
    int getPixelsHigh() const { return _texture->getPixelsHigh(); }
    const Size& getSize() const { return _size; }
    // See SdlRenderBackend::uploadAhead: for a target drawn every frame.
    void uploadAhead(const std::vector<Texture2D*>& textures);
    // Draw calls of the last end().
    size_t getLastDrawCallCount() const;
    const Renderer& getRenderer() const { return _renderer; }

private:
    RenderTexture() = default;
    bool init(float width, float height);

    Size _size;
    RefPtr<Texture2D> _texture;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderBackend> _backend;
    Renderer _renderer;
    bool _drawing = false;
};

}  // namespace eng
