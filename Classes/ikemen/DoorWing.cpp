/*
 * Builds either door wing from one shared picture, the side deciding mirroring, anchor and window
 * edge, and leaves the room holding it at the given z.
 */
#include "DoorWing.h"

#include "engine/scene/Director.h"

eng::RefPtr<eng::Sprite> DoorWing::add(eng::Node* room, Side side, int z) {
    eng::RefPtr<eng::Sprite> wing = eng::Sprite::create("Door100.png");
    if (side == Side::Left) {
        wing->setFlipX(true);
        wing->setAnchorPoint(eng::Vec2(0, 0));
        wing->setPosition(0, 0);
    } else {
        wing->setAnchorPoint(eng::Vec2(1, 0));
        wing->setPosition(eng::Director::getInstance().getWinSize().width, 0);
    }
    room->addChild(wing, z);
    return wing;
}
