#pragma once

#include "engine/base/Object.h"
#include "engine/base/Value.h"
#include "engine/render/SpriteFrame.h"

namespace eng {

// One frame of an animation: the sprite frame shown and how many delay units it stays.
class AnimationFrame : public Object {
public:
    static RefPtr<AnimationFrame> create(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo = {});

    SpriteFrame* getSpriteFrame() const { return _spriteFrame.get(); }
    void setSpriteFrame(SpriteFrame* frame) { _spriteFrame = frame; }
    float getDelayUnits() const { return _delayUnits; }
    void setDelayUnits(float units) { _delayUnits = units; }
    const ValueMap& getUserInfo() const { return _userInfo; }

private:
    AnimationFrame() = default;
    RefPtr<SpriteFrame> _spriteFrame;
    float _delayUnits = 1;
    ValueMap _userInfo;
};

}  // namespace eng
