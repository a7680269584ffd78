/*
 * Draws a frame's batches through OpenGL ES 2.0. submit() fits the viewport, makes the GL objects
 * if the context has none, uploads all geometry and then draws the planned ranges one by one. Each
 * range points back to its batch for texture, blend function and clip. Textures are cached by
 * address and version, and each cache entry holds a reference to its texture until a submission
 * finds that nobody else does.
 */
#include "engine/platform/gles/GlesRenderBackend.h"

#include <SDL2/SDL_surface.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>

#include "engine/base/Log.h"

namespace eng {

namespace {

// bindVertexAttributes() describes a colour to GL as four unsigned bytes.
static_assert(sizeof(Color4B) == 4, "vertex colours are uploaded as four bytes");

// Largest distance between the lowest and the highest vertex of one 16-bit run, so that rebased
// indices go from 0 to 65 535.
constexpr size_t kNarrowIndexRange = std::numeric_limits<uint16_t>::max();

// Window points to clip space: u_transform holds the scale (xy) and the offset (zw).
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform vec4 u_transform;
varying lowp vec4 v_color;
varying highp vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Textured and solid batches share this program: solid ones sample the white texture, which leaves
// the vertex colour unchanged.
const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying lowp vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// Returns 0 after logging the reason; on success the caller owns the shader and has to delete it.
GLuint compileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    if (!shader) return 0;
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    char message[512] = {};
    glGetShaderInfoLog(shader, sizeof(message), nullptr, message);
    log("GlesRenderBackend: cannot compile the %s shader: %s",
        type == GL_VERTEX_SHADER ? "vertex" : "fragment", message);
    glDeleteShader(shader);
    return 0;
}

bool hasExtension(const char* name) {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions) return false;
    // Spaces around both the list and the name make only whole names match, not the beginning of a
    // longer extension name.
    std::string list = std::string(" ") + extensions + " ";
    return list.find(std::string(" ") + name + " ") != std::string::npos;
}

}  // namespace

// Makes no GL call, so a backend can be constructed before a context exists.
GlesRenderBackend::GlesRenderBackend(IndexWidth indexWidth) : _indexWidth(indexWidth) {}

GlesRenderBackend::~GlesRenderBackend() {
    deleteContextObjects();
}

GLenum GlesRenderBackend::glFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor:
            return GL_DST_COLOR;
        case BlendFactor::OneMinusDstColor:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
    }
    // Reached only by a value that is none of the enumerators.
    return GL_ONE;
}

// Stores the size only: the next clear() or submit() applies it, and submit() refits the viewport
// to it.
void GlesRenderBackend::setOutputSize(int widthInPixels, int heightInPixels) {
    _outputWidth = std::max(0, widthInPixels);
    _outputHeight = std::max(0, heightInPixels);
}

void GlesRenderBackend::clear(const Color4B& c) {
    // glClear obeys the scissor test, which would otherwise leave part of the output uncleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, _outputWidth, _outputHeight);
    glClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Zeroes the names without deleting them, because in a new context the same numbers may belong to
// other objects. Clearing the map also drops the references to the textures. Resetting
// _contextFailed gives the shader program another try.
void GlesRenderBackend::invalidateContext() {
    _textures.clear();
    _program = 0;
    _vertexBuffer = 0;
    _indexBuffer = 0;
    _whiteTexture = 0;
    _contextReady = false;
    _contextFailed = false;
}

void GlesRenderBackend::deleteContextObjects() {
    // Nothing to delete before the first successful setup or after invalidateContext(), so the
    // destructor then makes no GL call.
    if (!_contextReady) return;
    for (auto& [texture, upload] : _textures) glDeleteTextures(1, &upload.name);
    glDeleteTextures(1, &_whiteTexture);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteProgram(_program);
    invalidateContext();
}

bool GlesRenderBackend::ensureContextObjects() {
    if (_contextReady) return true;
    if (_contextFailed) return false;
    if (!buildProgram()) {
        log("GlesRenderBackend: no shader program; nothing is drawn until the context is made again");
        // Remembered so that later frames do not compile and log the same failure again.
        _contextFailed = true;
        return false;
    }
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    _whiteTexture = makeWhiteTexture();
    // Asked anew for each context, since extensions can differ between contexts. The choice has to
    // stand before uploadGeometry() plans the ranges.
    _wideIndices = _indexWidth == IndexWidth::Automatic && hasExtension("GL_OES_element_index_uint");
    _contextReady = true;
    return true;
}

bool GlesRenderBackend::buildProgram() {
    GLuint vertexShader = compileShader(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    GLuint program = vertexShader && fragmentShader ? glCreateProgram() : 0;
    if (program) {
        glAttachShader(program, vertexShader);
        glAttachShader(program, fragmentShader);
        glLinkProgram(program);
    }
    // Attached shaders live on until the program is deleted, so they can be released here. A
    // shader that failed to compile is 0, which glDeleteShader ignores.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    if (!program) return false;
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char message[512] = {};
        glGetProgramInfoLog(program, sizeof(message), nullptr, message);
        log("GlesRenderBackend: cannot link the shader program: %s", message);
        glDeleteProgram(program);
        return false;
    }
    _program = program;
    // The linker chooses the locations, so they are read again for every newly linked program.
    _positionAttribute = glGetAttribLocation(program, "a_position");
    _colorAttribute = glGetAttribLocation(program, "a_color");
    _texCoordAttribute = glGetAttribLocation(program, "a_texCoord");
    _transformUniform = glGetUniformLocation(program, "u_transform");
    _samplerUniform = glGetUniformLocation(program, "u_texture");
    return true;
}

GLuint GlesRenderBackend::makeWhiteTexture() {
    static const uint8_t white[4] = {255, 255, 255, 255};
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minification filter expects mipmaps; without this line the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return name;
}

// Returns the GL name for the texture, uploading only when it is new or its version has changed.
// The reference in the entry keeps the texture alive, so its address cannot pass to another
// texture while it serves as the key. Returns 0 when the upload fails.
GLuint GlesRenderBackend::textureFor(Texture2D* texture) {
    auto it = _textures.find(texture);
    if (it != _textures.end() && it->second.version == texture->getVersion()) return it->second.name;
    GLuint name = 0;
    if (it != _textures.end()) {
        // Changed pixels go into the existing GL texture, which keeps its filter and wrap
        // settings.
        name = it->second.name;
    } else {
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // GLES 2 samples textures whose sides are not powers of two only with clamped edges and
        // without mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    if (!uploadPixels(texture, name)) {
        // Also drops the older upload of a changed texture. With no entry left, the next use tries
        // again.
        glDeleteTextures(1, &name);
        if (it != _textures.end()) _textures.erase(it);
        return 0;
    }
    _textures[texture] = {texture, name, texture->getVersion()};
    ++_textureUploads;
    return name;
}

bool GlesRenderBackend::uploadPixels(Texture2D* texture, GLuint name) {
    SDL_Surface* surface = texture->getSurface();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (!surface || surface->w > maxSize || surface->h > maxSize) {
        log("GlesRenderBackend: cannot upload texture '%s' (%d x %d, largest %d)", texture->getName().c_str(),
            texture->getPixelsWide(), texture->getPixelsHigh(), int(maxSize));
        return false;
    }
    // The pixels of such a surface may only be read while it is locked, so every path after this
    // one has to reach the unlock below.
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        log("GlesRenderBackend: cannot read texture '%s': %s", texture->getName().c_str(), SDL_GetError());
        return false;
    }
    // GLES 2 has no row length for uploads: rows with padding are packed first.
    const size_t rowBytes = size_t(surface->w) * 4;
    // Declared outside the branch because the buffer has to live until glTexImage2D has read it.
    // Example: 3 pixels take 12 bytes; with a pitch of 16, each row is copied without its last 4
    // bytes.
    std::vector<uint8_t> packed;
    const void* pixels = surface->pixels;
    if (size_t(surface->pitch) != rowBytes) {
        packed.resize(rowBytes * size_t(surface->h));
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(packed.data() + rowBytes * size_t(y),
                        static_cast<const uint8_t*>(surface->pixels) + size_t(surface->pitch) * size_t(y),
                        rowBytes);
        pixels = packed.data();
    }
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface->w, surface->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // glTexImage2D has copied the pixels by the time it returns, so the surface can be unlocked
    // and the packed rows freed.
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

// Replaces the contents of both buffers and plans _ranges to match. The buffers stay bound, which
// the attribute pointers and glDrawElements rely on.
void GlesRenderBackend::uploadGeometry(const Renderer& renderer) {
    const auto& vertices = renderer.vertices();
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    if (_wideIndices) {
        planWideRanges(renderer);
        const auto& indices = renderer.indices();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STREAM_DRAW);
    } else {
        // Has to run before the upload, because it fills _narrowIndices.
        planNarrowRanges(renderer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_narrowIndices.size() * sizeof(uint16_t)),
                     _narrowIndices.data(), GL_STREAM_DRAW);
    }
}

// One range per batch, with the renderer's own indices. The ranges keep pointers into
// renderer.batches(), so they are valid only until that vector changes.
void GlesRenderBackend::planWideRanges(const Renderer& renderer) {
    _ranges.clear();
    for (const DrawBatch& batch : renderer.batches())
        _ranges.push_back({&batch, 0, batch.firstIndex, batch.indexCount});
}

// Splits each batch into runs of whole triangles whose vertices lie within 65 536 of each other;
// each run's indices are rebased to its lowest vertex.
void GlesRenderBackend::planNarrowRanges(const Renderer& renderer) {
    _ranges.clear();
    _narrowIndices.clear();
    const auto& indices = renderer.indices();
    for (const DrawBatch& batch : renderer.batches()) {
        const size_t end = batch.firstIndex + batch.indexCount;
        size_t start = batch.firstIndex;
        while (start < end) {
            // Starting values that the first index replaces. Example: triangles (0, 1, 2) and
            // (65535, 65536, 65537) would span 65 537, so the first run ends after three indices.
            // The second has low = 65535 and stores 0, 1, 2.
            uint32_t low = std::numeric_limits<uint32_t>::max(), high = 0;
            size_t stop = start;
            while (stop < end) {
                // Keeps the reads inside the batch when its index count is not a multiple of
                // three.
                size_t triangleEnd = std::min(stop + 3, end);
                uint32_t newLow = low, newHigh = high;
                for (size_t i = stop; i < triangleEnd; ++i) {
                    newLow = std::min(newLow, indices[i]);
                    newHigh = std::max(newHigh, indices[i]);
                }
                // The stop > start test lets each run take at least one triangle; without it, a
                // wide first triangle would keep the outer loop from advancing.
                if (newHigh - newLow > kNarrowIndexRange && stop > start) break;
                low = newLow;
                high = newHigh;
                stop = triangleEnd;
            }
            // Pushed before the indices are appended, so that _narrowIndices.size() is the
            // position of this run's first index.
            _ranges.push_back({&batch, low, _narrowIndices.size(), stop - start});
            for (size_t i = start; i < stop; ++i) _narrowIndices.push_back(uint16_t(indices[i] - low));
            start = stop;
        }
    }
}

// With a buffer bound, the pointers are byte offsets into it. GLES 2 has no base vertex argument
// for glDrawElements, so the attributes themselves start at the run's lowest vertex: rebased index
// 0 then reads vertex baseVertex. The vertex buffer has to be bound when this is called.
void GlesRenderBackend::bindVertexAttributes(size_t baseVertex) {
    const auto* base = reinterpret_cast<const uint8_t*>(baseVertex * sizeof(Vertex));
    glEnableVertexAttribArray(GLuint(_positionAttribute));
    glEnableVertexAttribArray(GLuint(_colorAttribute));
    glEnableVertexAttribArray(GLuint(_texCoordAttribute));
    glVertexAttribPointer(GLuint(_positionAttribute), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          base + offsetof(Vertex, position));
    // GL_TRUE maps the bytes 0 … 255 to 0 … 1 for the shader.
    glVertexAttribPointer(GLuint(_colorAttribute), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          base + offsetof(Vertex, color));
    glVertexAttribPointer(GLuint(_texCoordAttribute), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          base + offsetof(Vertex, texCoord));
}

// GL counts scissor rows from the bottom.
void GlesRenderBackend::applyScissor(const DrawBatch& batch) {
    PixelBounds b = _viewport.pixelBounds(batch.clipped ? &batch.clip : nullptr);
    // Example: with an output 1920 high and a bottom edge at row 1770 from the top, the scissor
    // starts at 1920 - 1770 = 150 from the bottom. Unclipped batches get the whole design area,
    // which keeps them off the borders.
    glScissor(b.left, _outputHeight - b.bottom, b.width(), b.height());
}

void GlesRenderBackend::drawRange(const DrawRange& range) {
    const DrawBatch& batch = *range.batch;
    if (range.indexCount == 0) return;
    // Comes before textureFor(), so a batch that cannot show anything does not cause an upload.
    if (batch.clipped && (batch.clip.size.width <= 0 || batch.clip.size.height <= 0)) return;
    GLuint texture = batch.texture ? textureFor(batch.texture) : _whiteTexture;
    // A texture that could not be uploaded skips its range; the rest of the frame is still drawn.
    if (!texture) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glBlendFunc(glFactor(batch.blend.src), glFactor(batch.blend.dst));
    applyScissor(batch);
    // Each 16-bit run has its own base vertex; for 32-bit indices submit() has bound the
    // attributes once for all ranges.
    if (!_wideIndices) bindVertexAttributes(range.baseVertex);
    const size_t indexSize = _wideIndices ? sizeof(uint32_t) : sizeof(uint16_t);
    // The last argument is a byte offset into the index buffer: first index 6 means 12 bytes with
    // 16-bit indices and 24 with 32-bit ones.
    glDrawElements(GL_TRIANGLES, GLsizei(range.indexCount),
                   _wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(range.firstIndex * indexSize));
    ++_lastDrawCalls;
}

// Window point p to clip space: (offset + p * scale) pixels from the bottom-left corner, then
// 0 … output size to -1 … 1.
void GlesRenderBackend::setTransform(const Size& designSize) {
    // At least 1, so that an output without a size does not divide by zero.
    float width = float(std::max(1, _outputWidth)), height = float(std::max(1, _outputHeight));
    // offsetY counts from the top, window points from the bottom. Example: 320 × 480 in 1080 ×
    // 1920 has scale 3.375 and a bottom border of 1920 - 150 - 1620 = 150. So y = 0 goes to 300 /
    // 1920 - 1 = -0.84375 and y = 480 to 0.84375.
    float bottomBorder = height - _viewport.offsetY - designSize.height * _viewport.scale;
    glUniform4f(_transformUniform, 2 * _viewport.scale / width, 2 * _viewport.scale / height,
                2 * _viewport.offsetX / width - 1, 2 * bottomBorder / height - 1);
}

void GlesRenderBackend::submit(const Renderer& renderer, const Size& designSize) {
    // Set before anything can fail, so getViewport() matches the current output even when nothing
    // is drawn.
    _viewport = Viewport::fit(designSize, float(_outputWidth), float(_outputHeight));
    _lastDrawCalls = 0;
    if (!ensureContextObjects()) return;
    if (!renderer.indices().empty()) {
        // glUniform calls act on the program in use, so this precedes setTransform() and the
        // sampler.
        glUseProgram(_program);
        glViewport(0, 0, _outputWidth, _outputHeight);
        setTransform(designSize);
        glUniform1i(_samplerUniform, 0);
        glActiveTexture(GL_TEXTURE0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glEnable(GL_SCISSOR_TEST);
        // Binds the vertex buffer and plans the ranges, so it comes before the attributes and the
        // loop.
        uploadGeometry(renderer);
        if (_wideIndices) bindVertexAttributes(0);
        for (const DrawRange& range : _ranges) drawRange(range);
        glDisable(GL_SCISSOR_TEST);
    }
    // Runs for empty frames too; otherwise textures dropped along with the last drawn content
    // would stay in memory.
    releaseUnusedTextures();
}

void GlesRenderBackend::releaseUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 means that the cache entry holds the last reference.
        if (it->second.texture->getReferenceCount() == 1) {
            glDeleteTextures(1, &it->second.name);
            // Erasing drops that reference and invalidates the iterator, so the loop goes on from
            // the one erase() returns.
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
