#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/render/Texture2D.h"

namespace eng {

// Pictures by name, loaded once through FileUtils: PNG, JPEG and the other SDL2_image formats,
// and packed PVR textures (see PvrImage), told apart by their first bytes. One instance per
// process.
class TextureCache {
public:
    static TextureCache& getInstance();

    // The picture of that plain name (loaded on first use); nullptr and one log line naming
    // the file when it is missing or cannot be decoded.
    Texture2D* addImage(const std::string& name);
    // Decodes an encoded picture (PNG, JPEG …) held in memory and keeps it under key.
    Texture2D* addImageData(const std::vector<unsigned char>& encoded, const std::string& key);
    // Keeps an existing texture under key (replacing an earlier entry).
    void addTexture(Texture2D* texture, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;

    // The next addImage of that name reads the file again (for a file that was rewritten).
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops the pictures that nothing else holds.
    void removeUnusedTextures();
    void removeAllTextures();

    size_t getTextureCount() const { return _textures.size(); }

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture2D>> _textures;
};

}  // namespace eng
