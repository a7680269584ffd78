#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/PvrImage.h"

namespace eng {

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (Texture2D* cached = getTextureForKey(name)) return cached;
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        log("TextureCache: picture '%s' not found", name.c_str());
        return nullptr;
    }
    auto bytes = FileUtils::getInstance().getDataFromFile(path);
    if (!bytes) {
        log("TextureCache: cannot read picture '%s'", path.c_str());
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    if (PvrImage::isPacked(*bytes)) {
        surface = PvrImage::decode(*bytes, name);
    } else {
        SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
        surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
        if (!surface) log("TextureCache: cannot decode picture '%s': %s", path.c_str(), IMG_GetError());
    }
    if (!surface) return nullptr;
    RefPtr<Texture2D> texture = Texture2D::createWithSurface(surface, name);
    if (!texture) return nullptr;
    _textures[name] = texture;
    return texture;
}

Texture2D* TextureCache::addImageData(const std::vector<unsigned char>& encoded, const std::string& key) {
    SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) {
        log("TextureCache: cannot decode embedded picture '%s': %s", key.c_str(), IMG_GetError());
        return nullptr;
    }
    RefPtr<Texture2D> texture = Texture2D::createWithSurface(surface, key);
    if (!texture) return nullptr;
    _textures[key] = texture;
    return texture;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (texture) _textures[key] = texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    _textures.erase(key);
}

void TextureCache::removeTexture(Texture2D* texture) {
    std::erase_if(_textures, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(_textures, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    _textures.clear();
}

}  // namespace eng
