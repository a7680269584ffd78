/*
 * Builds animations from ready frames, bare sprite frames or picture files, and adds up their
 * delays. The factories fill the private fields directly, and both ways of adding a picture end in
 * addSpriteFrame, which gives it one delay unit.
 */
#include "engine/render/Animation.h"

#include "engine/render/TextureCache.h"

namespace eng {

RefPtr<Animation> Animation::create() { return RefPtr<Animation>(new Animation()); }

RefPtr<Animation> Animation::create(const std::vector<RefPtr<AnimationFrame>>& frames, float delayPerUnit,
                                    unsigned loops) {
    RefPtr<Animation> animation = create();
    animation->_frames = frames;
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

RefPtr<Animation> Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                                    unsigned loops) {
    RefPtr<Animation> animation = create();
    // Null entries are dropped by addSpriteFrame, so the animation can end up with fewer frames
    // than the list.
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->_delayPerUnit = delay;
    animation->_loops = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame) _frames.push_back(AnimationFrame::create(frame, 1));
}

void Animation::addSpriteFrameWithFileName(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) return;
    // The rectangle covers the texture's full pixel size.
    RefPtr<SpriteFrame> frame = SpriteFrame::createWithTexture(
        texture, Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
    frame->setName(file);
    addSpriteFrame(frame);
}

float Animation::getTotalDelayUnits() const {
    float total = 0;
    // Units of 1, 2 and 1 add up to 4; no frames give 0.
    for (const auto& frame : _frames) total += frame->getDelayUnits();
    return total;
}

}  // namespace eng
