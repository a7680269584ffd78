#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/draw/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/draw/Viewport.h"

namespace eng {

// Submits a renderer's batches to the current OpenGL ES 2.0 context: the whole frame's vertices
// and indices in one streaming buffer each, then one glDrawElements per batch with the batch's
// exact blend function and, for clipped batches, a scissor rectangle. The design area is
// letterboxed into the output like SdlRenderBackend does: scaled to fit, centred, nothing drawn
// on the borders. GL objects are made on first use in the current context; textures are
// uploaded on first use and again when their pixels change; uploads of textures nothing else
// holds any more are released after each submission.
//
// Every call needs the context current. When the context was lost (Android makes a new one
// when the application comes back), invalidateContext() forgets the old objects without
// touching GL, and the next submission makes them again.
class GlesRenderBackend {
public:
    enum class IndexWidth {
        Automatic,   // 32-bit indices where OES_element_index_uint exists, else 16-bit
        Only16Bits,  // 16-bit indices always: batches over 65 536 vertices are split
    };

    explicit GlesRenderBackend(IndexWidth indexWidth = IndexWidth::Automatic);
    // Deletes the GL objects in the current context; call invalidateContext() first when that
    // context is gone.
    ~GlesRenderBackend();
    GlesRenderBackend(const GlesRenderBackend&) = delete;
    GlesRenderBackend& operator=(const GlesRenderBackend&) = delete;

    // The pixel size of the framebuffer drawn into (the surface, or a test's FBO).
    void setOutputSize(int widthInPixels, int heightInPixels);
    // Fills the whole output, borders included.
    void clear(const Color4B& color);
    void submit(const Renderer& renderer, const Size& designSize);
    void invalidateContext();

    const Viewport& getViewport() const { return _viewport; }
    size_t getLastDrawCallCount() const { return _lastDrawCalls; }
    size_t getUploadedTextureCount() const { return _textures.size(); }
    // Texture uploads since the backend was made (first uploads and re-uploads).
    size_t getTextureUploadCount() const { return _textureUploads; }
    // Whether the frame is drawn with 32-bit indices (known after the first submission).
    bool usesWideIndices() const { return _wideIndices; }

    static GLenum glFactor(BlendFactor factor);

private:
    struct Upload {
        RefPtr<Texture2D> texture;
        GLuint name = 0;
        unsigned version = 0;
    };
    // A run of one batch's indices that one glDrawElements draws; baseVertex is where the
    // vertex attributes start (non-zero only for 16-bit indices).
    struct DrawRange {
        const DrawBatch* batch = nullptr;
        size_t baseVertex = 0;
        size_t firstIndex = 0;
        size_t indexCount = 0;
    };

    bool ensureContextObjects();
    bool buildProgram();
    GLuint makeWhiteTexture();
    GLuint textureFor(Texture2D* texture);
    bool uploadPixels(Texture2D* texture, GLuint name);
    void uploadGeometry(const Renderer& renderer);
    void planWideRanges(const Renderer& renderer);
    void planNarrowRanges(const Renderer& renderer);
    void setTransform(const Size& designSize);
    void bindVertexAttributes(size_t baseVertex);
    void applyScissor(const DrawBatch& batch);
    void drawRange(const DrawRange& range);
    void releaseUnusedTextures();
    void deleteContextObjects();

    IndexWidth _indexWidth;
    int _outputWidth = 0;
    int _outputHeight = 0;
    Viewport _viewport;
    size_t _lastDrawCalls = 0;
    size_t _textureUploads = 0;
    bool _wideIndices = false;
    bool _contextReady = false;
    bool _contextFailed = false;

    GLuint _program = 0;
    GLint _positionAttribute = -1;
    GLint _colorAttribute = -1;
    GLint _texCoordAttribute = -1;
    GLint _transformUniform = -1;
    GLint _samplerUniform = -1;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _whiteTexture = 0;
    std::unordered_map<Texture2D*, Upload> _textures;

    std::vector<DrawRange> _ranges;
    std::vector<uint16_t> _narrowIndices;
};

}  // namespace eng
