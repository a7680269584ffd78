/*
 * Finds a place for one stone by trial: draw a spot, compare the drawn rectangle with those of the
 * sprites in the batch, and draw again on an overlap.
 */
#include "Stone.h"

#include <string>

#include "core/GSUtil.h"
#include "engine/scene/Director.h"

eng::RefPtr<Stone> Stone::create() { return eng::RefPtr<Stone>(new Stone()); }

// Takes the position as the middle of the node. A 100 × 50 node at scale 0.6 standing at (200,
// 300) gives a 60 × 30 rectangle that starts at (170, 285).
eng::Rect Stone::drawnRect(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    const float width = size.width * node->getScaleX();
    const float height = size.height * node->getScaleY();
    return eng::Rect(node->getPositionX() - width * 0.5f, node->getPositionY() - height * 0.5f, width, height);
}

void Stone::drawPosition() {
    GSUtil* util = GSUtil::sharedGSUtil();
    const eng::Size win = eng::Director::getInstance().getWinSize();
    const eng::Size& size = _stoneSpr->getContentSize();
    const float s = _stoneSpr->getScale();
    const int x = util->getRandInt(static_cast<int>(size.width * 0.5f * s), static_cast<int>(win.width - size.width * 0.5f * s));
    const int y = util->getRandInt(200, static_cast<int>(win.height * 0.95f - size.height * 0.6f));
    _stoneSpr->setPosition(static_cast<float>(x), static_cast<float>(y));
}

Stone* Stone::initStone(eng::SpriteBatchNode* batch) {
    GSUtil* util = GSUtil::sharedGSUtil();
    _stoneSpr = eng::Sprite::createWithSpriteFrameName("stone" + std::to_string(util->getRandInt(1, 4)));
    _stoneSpr->setScale(kScale);
    drawPosition();
    if (batch->getChildrenCount() > 0) {
        // The limit keeps a crowded field from looping without end; the spot drawn in the last
        // round is taken untested.
        for (int redraw = 0; redraw < kMaxRedraws; ++redraw) {
            const eng::Rect rect = drawnRect(_stoneSpr);
            bool overlaps = false;
            for (const eng::RefPtr<eng::Node>& child : batch->getChildren()) {
                if (rect.intersectsRect(drawnRect(child))) {
                    overlaps = true;
                    break;
                }
            }
            if (!overlaps) break;
            drawPosition();
        }
    }
    // Added only after the search, since a stone already in the batch would be found to overlap
    // itself.
    batch->addChild(_stoneSpr);
    _stoneSpr->setOpacity(0);
    return this;
}
