/*
 * Turns picture files or bytes in memory into textures and keeps them by name. A name can be
 * cached, loading or refused, and lookups ask in that order before any file is read. File reading
 * and all changes to the maps happen on the caller's thread; a loader thread only decodes, and its
 * result waits in a future until addImage collects it. Both routes end in adoptDecoded, which
 * either caches the texture or marks the name refused.
 */
#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <optional>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/PvrImage.h"

namespace eng {

namespace {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kLoaderThreads = false;
#else
constexpr bool kLoaderThreads = true;
#endif
}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

TextureCache::~TextureCache() { dropBackgroundLoads(); }

void TextureCache::SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

// Decoded and converted to the texture's pixel format. What went wrong goes to `failure` when
// given (a loader thread hands it to the caller's thread), else to the log.
TextureCache::DecodedSurface TextureCache::decode(const std::vector<unsigned char>& bytes, const std::string& name,
                                                  const std::string& pathForLog, PictureDecoder::Accepted accepted,
                                                  std::string* failure) {
    // A loader thread passes `failure`, so its message travels back with the result and addImage
    // logs it on its own thread.
    auto report = [&](const std::string& line) {
        if (failure)
            *failure = line;
        else
            log("%s", line.c_str());
    };
    SDL_Surface* surface = nullptr;
    if (PvrImage::isPacked(bytes)) {
        surface = PvrImage::decode(bytes, name);
    } else {
        std::string refusal;
        surface = PictureDecoder::decode(bytes, accepted, refusal);
        if (!surface) report("TextureCache: picture '" + pathForLog + "' refused, drawn as nothing: " + refusal);
    }
    // Converting here keeps this work on the loader thread too; createWithSurface then finds
    // RGBA32 and takes the surface as it is. A failed conversion leaves null, which adoptDecoded
    // treats as a refusal.
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (!converted) report("TextureCache: cannot convert '" + name + "' to RGBA: " + SDL_GetError());
        SDL_FreeSurface(surface);
        surface = converted;
    }
    return DecodedSurface(surface);
}

Texture2D* TextureCache::adoptDecoded(const std::string& name, DecodedSurface surface) {
    if (!surface) {
        _refused.insert(name);
        return nullptr;
    }
    // release() gives up ownership because createWithSurface frees or keeps the surface itself.
    // The returned raw pointer stays valid while the map, or another holder, keeps its reference.
    RefPtr<Texture2D> texture = Texture2D::createWithSurface(surface.release(), name);
    if (!texture) return nullptr;
    _textures[name] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (Texture2D* cached = getTextureForKey(name)) return cached;
    if (_refused.contains(name)) return nullptr;
    if (auto loading = _loading.find(name); loading != _loading.end()) {
        // get() blocks until the loader is done and may be called only once on a future, so the
        // entry is erased straight after.
        BackgroundResult result = loading->second.get();
        _loading.erase(loading);
        if (!result.failure.empty()) log("%s", result.failure.c_str());
        return adoptDecoded(name, std::move(result.surface));
    }
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        log("TextureCache: picture '%s' not found", name.c_str());
        // A missing or unreadable file is not entered in _refused, so the next call looks for it
        // again.
        return nullptr;
    }
    auto bytes = FileUtils::getInstance().getDataFromFile(path);
    if (!bytes) {
        log("TextureCache: cannot read picture '%s'", path.c_str());
        return nullptr;
    }
    return adoptDecoded(name, decode(*bytes, name, path, PictureDecoder::Accepted::PngOrJpeg, nullptr));
}

void TextureCache::addImageInBackground(const std::string& name) {
    if (getTextureForKey(name) || _loading.contains(name) || _refused.contains(name)) return;
    // The file is read here, on the caller's thread (the file layer may be a platform asset
    // reader); only the decoding moves to the loader.
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    std::optional<std::vector<unsigned char>> bytes;
    if (!path.empty()) bytes = FileUtils::getInstance().getDataFromFile(path);
    if (!bytes) {
        log("TextureCache: picture '%s' not found or unreadable", name.c_str());
        return;
    }
    // Packed textures are copied out, not decoded: nothing to gain from a loader. Without
    // threads (the browser build) there is no loader: the picture is decoded at once.
    if (PvrImage::isPacked(*bytes) || !kLoaderThreads) {
        adoptDecoded(name, decode(*bytes, name, path, PictureDecoder::Accepted::PngOrJpeg, nullptr));
        return;
    }
    // The lambda owns copies of all it uses and calls only the static decode, so the thread never
    // touches the cache's maps. The explicit async policy matters: a deferred task would not start
    // until get() or wait(), and isImageReady would keep answering false.
    _loading[name] = std::async(std::launch::async, [bytes = std::move(*bytes), name, path] {
        BackgroundResult result;
        result.surface = decode(bytes, name, path, PictureDecoder::Accepted::PngOrJpeg, &result.failure);
        return result;
    });
}

bool TextureCache::isImageReady(const std::string& name) const {
    auto loading = _loading.find(name);
    // A zero timeout polls the future without blocking. Names that are refused or were never
    // requested have no entry and count as ready.
    return loading == _loading.end() ||
           loading->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Waits for the loaders and frees what they decoded.
void TextureCache::dropBackgroundLoads() {
    for (auto& [name, surface] : _loading) surface.wait();
    _loading.clear();
}

// Keys share one space with file names, so a picture already cached or refused under this key
// decides the answer without decoding `encoded`.
Texture2D* TextureCache::addImageData(const std::vector<unsigned char>& encoded, const std::string& key) {
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    if (_refused.contains(key)) return nullptr;
    return adoptDecoded(key, decode(encoded, key, key + " (embedded)", PictureDecoder::Accepted::PngJpegOrTiff, nullptr));
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    // A null texture is ignored. A key refused earlier answers with the new texture, because
    // lookups try _textures before _refused.
    if (texture) _textures[key] = texture;
}

std::vector<Texture2D*> TextureCache::getTextures() const {
    std::vector<Texture2D*> textures;
    textures.reserve(_textures.size());
    for (const auto& [key, texture] : _textures) textures.push_back(texture.get());
    return textures;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (auto loading = _loading.find(key); loading != _loading.end()) {
        // A running decode cannot be cancelled, so it is waited for and its pixels are freed with
        // the entry. Forgetting the refusal as well lets a rewritten file be tried again.
        loading->second.wait();
        _loading.erase(loading);
    }
    _textures.erase(key);
    _refused.erase(key);
}

void TextureCache::removeTexture(Texture2D* texture) {
    // One texture may be kept under several keys, and every such entry goes.
    std::erase_if(_textures, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 means the cache's own reference is the only one. A texture kept under two keys
    // counts at least 2 and therefore stays.
    std::erase_if(_textures, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    dropBackgroundLoads();
    _textures.clear();
    _refused.clear();
}

}  // namespace eng
