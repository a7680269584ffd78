/*
 * Puts one catchable sprite on a hunting field. A random spot is drawn within bounds that depend
 * on the sprite's size, and the sprite either waits there unseen or jumps there from a given
 * point. Both ways share placeSprite, which links record and sprite to each other; they differ in
 * when the touch flag turns true, at once or on landing.
 */
#include "Namako.h"

#include <cstdio>

#include "core/GSUtil.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/CallFuncN.h"
#include "engine/scene/actions/EaseIn.h"
#include "engine/scene/actions/JumpTo.h"
#include "engine/scene/actions/Sequence.h"

eng::RefPtr<Namako> Namako::create() { return eng::RefPtr<Namako>(new Namako()); }

std::string Namako::frameName(int kind) {
    // An int prints as at most 11 characters, so 15 bytes would do with the prefix and the
    // terminator.
    char name[24];
    std::snprintf(name, sizeof name, "Nk1%02d", kind);
    return name;
}

eng::Rect Namako::field(const eng::Size& contentSize) {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    // Bounds truncated toward zero, as the random draw takes whole numbers.
    const float left = static_cast<float>(static_cast<int>(contentSize.width * 0.25f));
    // At half size a quarter of the content width is half the drawn width. In a 320 × 480 window a
    // 100 × 80 sprite gets x from 25 to 295 and y from 200 to 416.
    const float right = static_cast<float>(static_cast<int>(win.width - contentSize.width * 0.25f));
    const float top = static_cast<float>(static_cast<int>(win.height * kFieldTopShare - contentSize.height * 0.5f));
    return eng::Rect(left, kFieldBottom, right - left, top - kFieldBottom);
}

// The sprite at a random spot of the field, remembered as LastPX/LastPY; not yet in the batch.
eng::RefPtr<eng::Sprite> Namako::placeSprite(int kind) {
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(frameName(kind));
    GSUtil* util = GSUtil::sharedGSUtil();
    const eng::Rect spot = field(sprite->getContentSize());
    _lastPX = static_cast<float>(util->getRandInt(static_cast<int>(spot.getMinX()), static_cast<int>(spot.getMaxX())));
    _lastPY = static_cast<float>(util->getRandInt(static_cast<int>(spot.getMinY()), static_cast<int>(spot.getMaxY())));
    _namakoID = kind;
    _namakoSpr = sprite.get();
    sprite->setUserObject(this);
    sprite->setScale(kScale);
    return sprite;
}

Namako* Namako::initNamako(eng::SpriteBatchNode* batch, int kind) {
    eng::RefPtr<eng::Sprite> sprite = placeSprite(kind);
    sprite->setPosition(_lastPX, _lastPY);
    batch->addChild(sprite);
    sprite->setOpacity(0);
    _touchFlg = true;
    return this;
}

Namako* Namako::initNamako(eng::SpriteBatchNode* batch, int kind, const eng::Vec2& start) {
    eng::RefPtr<eng::Sprite> sprite = placeSprite(kind);
    sprite->setPosition(start);
    batch->addChild(sprite);
    GSUtil* util = GSUtil::sharedGSUtil();
    const float height = static_cast<float>(util->getRandInt(100, 200));
    const int jumps = util->getRandInt(1, 2);
    // The jump ends at the spot placeSprite drew, so _lastPX and _lastPY already name the landing
    // place while the sprite is still in the air.
    eng::RefPtr<eng::JumpTo> jump = eng::JumpTo::create(kJumpSeconds, eng::Vec2(_lastPX, _lastPY), height, jumps);
    // The sprite owns this record, so the call-back cannot outlive it.
    sprite->runAction(eng::Sequence::create(eng::EaseIn::create(jump, 0.5f),
                                            eng::CallFuncN::create([this](eng::Node* node) { jumpDone(node); })));
    _touchFlg = false;
    return this;
}

void Namako::jumpDone(eng::Node*) { _touchFlg = true; }
