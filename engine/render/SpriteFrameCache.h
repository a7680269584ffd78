#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

// Named sprite frames from sprite-sheet property lists of formats 0 to 3 (with or without a
// metadata block). One instance per process.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Loads every frame of the sheet; its texture is the metadata's textureFileName (next to the
    // sheet), or the sheet's name with ".png". A sheet already loaded is not read again.
    // A missing, malformed or unsupported sheet is refused as a whole with a log line: false.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the texture given by name.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // The same, except that the texture's pixels are decoded on a loader thread (the sheet is read
    // now): installBackgroundSheets adds the frames once they are decoded, and a frame asked for
    // before then waits for them. False (and a log line) when the sheet cannot be read.
    bool addSpriteFramesInBackground(const std::string& plist);
    // Adds the frames of the sheets started in the background whose textures are decoded (all of
    // them, waiting for the loaders, when `wait`). True when none is left waiting.
    bool installBackgroundSheets(bool wait);
    bool addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture,
                                       const std::string& nameForLog);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // nullptr when there is no frame of that name (callers log what they could not show). A name
    // not found while sheets are loading in the background waits for them and looks again.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool isSheetLoaded(const std::string& plist) const { return _loadedSheets.count(plist) != 0; }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeAllSpriteFrames();

private:
    SpriteFrameCache() = default;
    struct ReadSheet {
        std::string plist;
        ValueMap sheet;
        std::string textureName;
    };
    bool loadSheet(const std::string& plist, const std::string* textureFile);
    static std::optional<ReadSheet> readSheet(const std::string& plist, const std::string* textureFile);
    bool installSheet(const ReadSheet& read);
    // The names added, or nullopt (and a log line) when the sheet is refused.
    std::optional<std::vector<std::string>> addFrames(const ValueMap& sheet, Texture2D* texture,
                                                      const std::string& nameForLog);

    std::map<std::string, RefPtr<SpriteFrame>> _frames;
    std::map<std::string, std::set<std::string>> _framesOfSheet;
    std::set<std::string> _loadedSheets;
    std::vector<ReadSheet> _loadingSheets;
};

}  // namespace eng
