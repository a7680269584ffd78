#pragma once

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/render/AnimationFrame.h"

namespace eng {

// A sequence of sprite frames with their delays: frame i stays delayUnits(i) × delayPerUnit
// seconds. Played on a sprite by the Animate action, `loops` times.
class Animation : public Object {
public:
    static RefPtr<Animation> create();
    static RefPtr<Animation> create(const std::vector<RefPtr<AnimationFrame>>& frames, float delayPerUnit,
                                    unsigned loops = 1);
    // Every frame one unit long.
    static RefPtr<Animation> createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                                    unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // A whole picture as a frame; a missing picture is skipped (the texture cache logs it).
    void addSpriteFrameWithFileName(const std::string& file);

    const std::vector<RefPtr<AnimationFrame>>& getFrames() const { return _frames; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    float getTotalDelayUnits() const;
    // One loop, in seconds.
    float getDuration() const { return getTotalDelayUnits() * _delayPerUnit; }
    unsigned getLoops() const { return _loops; }
    void setLoops(unsigned loops) { _loops = loops; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }

private:
    Animation() = default;
    std::vector<RefPtr<AnimationFrame>> _frames;
    float _delayPerUnit = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace eng
