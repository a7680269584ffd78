/*
 * Builds named animations from property lists and keeps them in one map for the process. A
 * dictionary is handled in two passes. The first parses each entry into plain structures and
 * touches no cache, so one malformed entry refuses the whole file without leaving half of it
 * behind. The second loads the sprite sheets, looks up the frame names and adds the finished
 * animations; what it cannot find is logged and skipped.
 */
#include "engine/render/AnimationCache.h"

#include <optional>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PackagedName.h"
#include "engine/base/PropertyList.h"
#include "engine/render/SpriteFrameCache.h"

namespace eng {

namespace {

// A missing key gives a shared default Value, so callers can test or convert the result without a
// lookup of their own. It is static because a reference is returned; a found entry is only valid
// as long as its map.
const Value& entry(const ValueMap& map, const char* key) {
    static const Value none;
    auto it = map.find(key);
    return it == map.end() ? none : it->second;
}

// The frame is kept by name, since the sheet that holds it may not be loaded yet while parsing.
struct FrameRef {
    std::string frameName;
    float delayUnits = 1;
    ValueMap userInfo;
};

// The defaults matter for format 1, which sets neither the loops nor the restoring of the original
// frame.
struct ParsedAnimation {
    std::vector<FrameRef> frames;
    float delayPerUnit = 0;
    unsigned loops = 1;
    bool restoreOriginalFrame = false;
};

// Format 1: "delay" and "frames" as an array of frame names.
std::optional<ParsedAnimation> parseFormat1(const ValueMap& d) {
    const Value& frames = entry(d, "frames");
    // An empty array is not malformed. It passes here and the animation is left out later for
    // having no frames.
    if (!frames.isVector()) return std::nullopt;
    ParsedAnimation parsed;
    parsed.delayPerUnit = entry(d, "delay").asFloat();
    for (const Value& name : frames.asValueVector()) {
        if (!name.isString()) return std::nullopt;
        // Each name lasts one unit, so "delay" is the seconds per frame: 5 names at 0.1 make a
        // loop of 0.5 s.
        parsed.frames.push_back({name.asString(), 1, {}});
    }
    return parsed;
}

// Format 2: "delayPerUnit", "loops", "restoreOriginalFrame" and "frames" as an array of
// dictionaries with "spriteframe", "delayUnits" and an optional "notification".
std::optional<ParsedAnimation> parseFormat2(const ValueMap& d) {
    const Value& frames = entry(d, "frames");
    if (!frames.isVector()) return std::nullopt;
    ParsedAnimation parsed;
    parsed.delayPerUnit = entry(d, "delayPerUnit").asFloat();
    // A missing count means one loop. Zero and negative counts also become 1, so that -1 is not
    // cast to a huge unsigned number.
    int loops = entry(d, "loops").isNull() ? 1 : entry(d, "loops").asInt();
    parsed.loops = loops > 0 ? unsigned(loops) : 1;
    parsed.restoreOriginalFrame = entry(d, "restoreOriginalFrame").asBool();
    for (const Value& frame : frames.asValueVector()) {
        const ValueMap& f = frame.asValueMap();
        const Value& name = entry(f, "spriteframe");
        // One bad frame makes the whole animation malformed, and with it the file.
        if (!frame.isMap() || !name.isString()) return std::nullopt;
        // A frame without "delayUnits" lasts one unit. With a delayPerUnit of 0.1, a value of 3
        // shows the frame for 0.3 s. The "notification" dictionary becomes the frame's user info.
        const Value& units = entry(f, "delayUnits");
        parsed.frames.push_back(
            {name.asString(), units.isNull() ? 1.f : units.asFloat(), entry(f, "notification").asValueMap()});
    }
    return parsed;
}

}  // namespace

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache instance;
    return instance;
}

// A null animation is ignored, so it does not remove or replace an entry of that name.
void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation) _animations[name] = animation;
}

void AnimationCache::removeAnimation(const std::string& name) {
    _animations.erase(name);
}

void AnimationCache::removeAllAnimations() {
    _animations.clear();
}

// The cache keeps the reference. A caller that needs the animation after a removal or a
// replacement must hold its own RefPtr.
Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second.get();
}

// The resolved path is used for reading only; log lines name the file as the caller gave it.
bool AnimationCache::addAnimationsWithFile(const std::string& plist) {
    std::string path = FileUtils::getInstance().fullPathForFilename(plist);
    if (path.empty()) {
        log("AnimationCache: animation file '%s' not found", plist.c_str());
        return false;
    }
    PropertyList::ReadStatus status;
    ValueMap dictionary = PropertyList::readDictionary(path, status);
    if (status != PropertyList::ReadStatus::Ok) return false;
    return addAnimationsWithDictionary(dictionary, plist);
}

bool AnimationCache::addAnimationsWithDictionary(const ValueMap& dictionary, const std::string& nameForLog) {
    const Value& animations = entry(dictionary, "animations");
    if (!animations.isMap()) {
        log("AnimationCache: animation file '%s' refused: no animations", nameForLog.c_str());
        return false;
    }
    const ValueMap& properties = entry(dictionary, "properties").asValueMap();
    // A file that states no format is read as format 1.
    int format = entry(properties, "format").isNull() ? 1 : entry(properties, "format").asInt();
    if (format != 1 && format != 2) {
        log("AnimationCache: animation file '%s' refused: format %d is not supported (1 or 2)",
            nameForLog.c_str(), format);
        return false;
    }
    // First pass: the returns in this loop come before any change to the sprite frame cache or to
    // _animations.
    std::map<std::string, ParsedAnimation> parsed;
    for (const auto& [name, value] : animations.asValueMap()) {
        auto animation = !value.isMap() ? std::nullopt
                         : format == 1  ? parseFormat1(value.asValueMap())
                                        : parseFormat2(value.asValueMap());
        if (!animation) {
            log("AnimationCache: animation file '%s' refused: animation '%s' is malformed",
                nameForLog.c_str(), name.c_str());
            return false;
        }
        parsed[name] = *animation;
    }

    // Second pass. Sheets are loaded for either format, and before the lookups below, which may
    // need their frames.
    SpriteFrameCache& frameCache = SpriteFrameCache::getInstance();
    // Sheet names are taken from the resource root.
    for (const Value& sheet : entry(properties, "spritesheets").asValueVector()) {
        // A sheet outside the pack does not refuse the file. Its frames may still be in the cache
        // from elsewhere; otherwise they are skipped one by one below.
        auto inside = PackagedName::inside("", sheet.asString());
        if (inside)
            frameCache.addSpriteFramesWithFile(*inside);
        else
            log("AnimationCache: animation file '%s': sprite sheet '%s' lies outside the pack, not loaded",
                nameForLog.c_str(), sheet.asString().c_str());
    }

    // A skipped frame shortens the animation instead of leaving a gap: 5 frames of one unit at 0.1
    // s with one missing play for 0.4 s.
    for (const auto& [name, p] : parsed) {
        std::vector<RefPtr<AnimationFrame>> frames;
        for (const FrameRef& ref : p.frames) {
            SpriteFrame* frame = frameCache.getSpriteFrameByName(ref.frameName);
            if (!frame) {
                log("AnimationCache: animation '%s' of '%s': sprite frame '%s' not found, skipped",
                    name.c_str(), nameForLog.c_str(), ref.frameName.c_str());
                continue;
            }
            frames.push_back(AnimationFrame::create(frame, ref.delayUnits, ref.userInfo));
        }
        // Leaving here keeps an animation already cached under this name.
        if (frames.empty()) {
            log("AnimationCache: animation '%s' of '%s' has no frames, not added", name.c_str(),
                nameForLog.c_str());
            continue;
        }
        RefPtr<Animation> animation = Animation::create(frames, p.delayPerUnit, p.loops);
        animation->setRestoreOriginalFrame(p.restoreOriginalFrame);
        addAnimation(animation, name);
    }
    // True means the file was well formed, even if some or all of its animations were left out.
    return true;
}

}  // namespace eng
