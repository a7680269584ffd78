#pragma once

#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture2D.h"

namespace eng {

// Pictures by name, loaded once through FileUtils: PNG and JPEG within PictureDecoder's bounds,
// and packed PVR textures (see PvrImage), told apart by their first bytes. A picture refused
// (another format, damaged, too large) is logged once and its name answers nullptr, so that it is
// drawn as nothing, until removeTextureForKey. One instance per process.
class TextureCache {
public:
    static TextureCache& getInstance();

    // The picture of that plain name (loaded on first use); nullptr and one log line naming
    // the file when it is missing or cannot be decoded.
    Texture2D* addImage(const std::string& name);
    // Reads the picture of that plain name now and decodes it on a loader thread, so that the
    // caller's frame is not held up; addImage of that name takes the decoded pixels (waiting for
    // them when the loader is not done). Does nothing when the picture is cached or loading.
    void addImageInBackground(const std::string& name);
    // True when addImage of that name would not wait: cached, decoded in the background, or not
    // being loaded at all.
    bool isImageReady(const std::string& name) const;
    // Decodes an encoded picture (PNG, JPEG or TIFF) held in memory and keeps it under key; the
    // texture already kept under key when there is one, nullptr (logged once) when refused.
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
    // Every cached picture.
    std::vector<Texture2D*> getTextures() const;

    ~TextureCache();

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const;
    };
    using DecodedSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
    struct BackgroundResult {
        DecodedSurface surface;
        std::string failure;
    };

    TextureCache() = default;
    static DecodedSurface decode(const std::vector<unsigned char>& bytes, const std::string& name,
                                 const std::string& pathForLog, PictureDecoder::Accepted accepted,
                                 std::string* failure);
    Texture2D* adoptDecoded(const std::string& name, DecodedSurface surface);
    void dropBackgroundLoads();

    std::map<std::string, RefPtr<Texture2D>> _textures;
    std::map<std::string, std::future<BackgroundResult>> _loading;
    // Names whose picture was refused: logged when refused, answered nullptr quietly after.
    std::set<std::string> _refused;
};

}  // namespace eng
