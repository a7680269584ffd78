/*
 * Draws node trees into the pixels of a texture's surface, then encodes those pixels as a picture
 * or hands them out one by one. Between begin and end, nodes are only recorded in _renderer; end
 * replays the recording through _backend into the surface. clear bypasses the recording and writes
 * at once. Saving and reading back see what the last clear or end left, so end must come before
 * them.
 */
#include "engine/platform/sdl/RenderTexture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

constexpr int kJpegQuality = 90;

// A stream that only appends to a string: the encoder writes the file into memory, so that it
// reaches the disk through the atomic replacement, never through a link planted at the path.
size_t appendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(stream->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not bytes; a smaller number would count as a
    // failed write.
    return count;
}

// SDL_RWtell asks with offset 0 from RW_SEEK_CUR. As data is only appended, the current position
// and the end are both the string's length; other moves fail with -1.
Sint64 positionInString(SDL_RWops* stream, Sint64 offset, int whence) {
    auto* out = static_cast<std::string*>(stream->hidden.unknown.data1);
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return Sint64(out->size());
    return SDL_SetError("the encoded picture can only be appended to");
}

std::optional<std::string> encode(SDL_Surface* surface, ImageFormat format) {
    std::string encoded;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return std::nullopt;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->write = appendToString;
    stream->seek = positionInString;
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    stream->hidden.unknown.data1 = &encoded;
    // The argument 1 makes SDL_image close the stream, which runs the lambda above, so the stream
    // is not freed again here and does not outlive the string it points to.
    int result = format == ImageFormat::JPEG ? IMG_SaveJPG_RW(surface, stream, 1, kJpegQuality)
                                             : IMG_SavePNG_RW(surface, stream, 1);
    if (result != 0) return std::nullopt;
    return encoded;
}

}  // namespace

void RenderTexture::installAsRenderTarget() {
    RenderTarget::setFactory([](float width, float height) -> RefPtr<RenderTarget> { return create(width, height); });
}

RefPtr<RenderTexture> RenderTexture::create() {
    const Size& win = Director::getInstance().getWinSize();
    return create(win.width, win.height);
}

RefPtr<RenderTexture> RenderTexture::create(float width, float height) {
    RefPtr<RenderTexture> rt(new RenderTexture());
    if (!rt->init(width, height)) return nullptr;
    return rt;
}

bool RenderTexture::init(float width, float height) {
    float scale = Director::getInstance().getContentScaleFactor();
    // The product is rounded to the nearest pixel and kept at 1 or more: 100.3 points at scale 1.5
    // give 150 pixels, 0.2 points at scale 1 give 1. _size stays in points.
    int pixelsWide = std::max(1, int(std::lround(width * scale)));
    int pixelsHigh = std::max(1, int(std::lround(height * scale)));
    _size = Size(width, height);
    _texture = Texture2D::createEmpty(pixelsWide, pixelsHigh, "RenderTexture");
    if (!_texture) return false;
    // The software renderer draws straight into this surface, so _texture has to outlive
    // _sdlRenderer.
    _sdlRenderer = SDL_CreateSoftwareRenderer(_texture->getSurface());
    if (!_sdlRenderer) {
        log("RenderTexture: cannot create a software renderer: %s", SDL_GetError());
        return false;
    }
    _backend = std::make_unique<SdlRenderBackend>(_sdlRenderer);
    return true;
}

RenderTexture::~RenderTexture() {
    // The backend goes first because its destructor still destroys SDL textures that belong to
    // _sdlRenderer. _texture, a member, is let go only after this body.
    _backend.reset();
    if (_sdlRenderer) SDL_DestroyRenderer(_sdlRenderer);
}

void RenderTexture::begin() {
    _renderer.beginFrame();
    _drawing = true;
}

void RenderTexture::beginWithClear(const Color4B& color) {
    clear(color);
    begin();
}

// Called between begin and end, this wipes the earlier picture but not the nodes recorded so far,
// which end still draws on top.
void RenderTexture::clear(const Color4B& color) {
    _backend->clear(color);
    // SDL may queue commands; flushing makes the pixels current before anyone reads the surface.
    SDL_RenderFlush(_sdlRenderer);
    _texture->markPixelsChanged();
}

void RenderTexture::visit(Node* node) {
    // Without a begin the recording starts here, and the picture drawn so far stays underneath.
    if (!_drawing) begin();
    if (node) node->visit(_renderer, AffineTransform::identity());
}

void RenderTexture::end() {
    // A second end, or one without a begin, draws nothing, so a recording is not blended in twice.
    if (!_drawing) return;
    _drawing = false;
    _backend->submit(_renderer, _size);
    SDL_RenderFlush(_sdlRenderer);
    _texture->markPixelsChanged();
}

void RenderTexture::drawRunningScene() { drawRunningScene({}); }

void RenderTexture::drawRunningScene(const std::function<void(Renderer&)>& over) {
    beginWithClear({0, 0, 0, 255});
    Director::getInstance().drawScene(_renderer);
    if (over) over(_renderer);
    end();
}

void RenderTexture::uploadAhead(const std::vector<Texture2D*>& textures) {
    _backend->uploadAhead(textures);
}

size_t RenderTexture::getLastDrawCallCount() const {
    return _backend->getLastDrawCallCount();
}

bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat format) {
    return saveToFileAtPath(FileUtils::getInstance().getWritablePath() + fileName, format);
}

bool RenderTexture::saveToFileAtPath(const std::string& path, ImageFormat format) {
    // Encoding finishes before the file is touched, so a failure here leaves a file already at the
    // path as it was.
    std::optional<std::string> encoded = encode(_texture->getSurface(), format);
    if (!encoded) {
        log("RenderTexture: cannot save '%s': %s", path.c_str(), IMG_GetError());
        return false;
    }
    if (!FileUtils::getInstance().writeFileAtomically(path, *encoded)) {
        log("RenderTexture: cannot save '%s'", path.c_str());
        return false;
    }
    return true;
}

Color4B RenderTexture::getPixel(int x, int y) const {
    // Surface rows run from the top: in a picture 100 pixels high, y 0 reads row 99.
    return _texture->getPixel(x, getPixelsHigh() - 1 - y);
}

std::vector<Color4B> RenderTexture::readPixels(int x, int y, int width, int height) const {
    // With x -5 and width 10, columns 0 to 4 remain, so the result can hold fewer than width ×
    // height pixels, and none when the rectangle misses the picture.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(getPixelsWide(), x + width), y1 = std::min(getPixelsHigh(), y + height);
    std::vector<Color4B> pixels;
    if (x1 <= x0 || y1 <= y0) return pixels;
    pixels.reserve(size_t(x1 - x0) * size_t(y1 - y0));
    for (int row = y0; row < y1; ++row)
        for (int col = x0; col < x1; ++col) pixels.push_back(getPixel(col, row));
    return pixels;
}

}  // namespace eng
