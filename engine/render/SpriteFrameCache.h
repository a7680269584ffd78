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
    bool addSpriteFramesWithDictionary(const ValueMap& sheet, Texture2D* texture,
                                       const std::string& nameForLog);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // nullptr when there is no frame of that name (callers log what they could not show).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool isSheetLoaded(const std::string& plist) const { return _loadedSheets.count(plist) != 0; }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeAllSpriteFrames();

private:
    SpriteFrameCache() = default;
    bool loadSheet(const std::string& plist, const std::string* textureFile);
    // The names added, or nullopt (and a log line) when the sheet is refused.
    std::optional<std::vector<std::string>> addFrames(const ValueMap& sheet, Texture2D* texture,
                                                      const std::string& nameForLog);

    std::map<std::string, RefPtr<SpriteFrame>> _frames;
    std::map<std::string, std::set<std::string>> _framesOfSheet;
    std::set<std::string> _loadedSheets;
};

}  // namespace eng
