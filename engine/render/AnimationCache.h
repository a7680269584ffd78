#pragma once

#include <map>
#include <string>

#include "engine/base/Value.h"
#include "engine/render/Animation.h"

namespace eng {

// Named animations, from animation property lists (format 1 and 2) or added by hand.
// One instance per process.
class AnimationCache {
public:
    static AnimationCache& getInstance();

    // Adding a name again replaces the entry.
    void addAnimation(Animation* animation, const std::string& name);
    void removeAnimation(const std::string& name);
    void removeAllAnimations();
    // nullptr when there is none of that name.
    Animation* getAnimation(const std::string& name) const;

    // Format 2 first loads the sprite sheets its "properties" name. A missing or malformed file
    // is refused with a log line (false). A frame name the frame cache lacks is skipped with a
    // log line; an animation left without frames is not added.
    bool addAnimationsWithFile(const std::string& plist);
    bool addAnimationsWithDictionary(const ValueMap& dictionary, const std::string& nameForLog);

private:
    AnimationCache() = default;
    std::map<std::string, RefPtr<Animation>> _animations;
};

}  // namespace eng
