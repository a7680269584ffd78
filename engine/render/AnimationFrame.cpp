/*
 * Fills a new frame with the given picture, delay units and user info, taking the values as they
 * come, unchecked.
 */
#include "engine/render/AnimationFrame.h"

namespace eng {

RefPtr<AnimationFrame> AnimationFrame::create(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo) {
    RefPtr<AnimationFrame> animationFrame(new AnimationFrame());
    animationFrame->_spriteFrame = frame;
    animationFrame->_delayUnits = delayUnits;
    animationFrame->_userInfo = userInfo;
    return animationFrame;
}

}  // namespace eng
