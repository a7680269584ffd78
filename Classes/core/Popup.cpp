/*
 * Supplies the shared parts of pop-ups: an animated container, a dimming layer and buttons that
 * turn grey. wrap and remove belong together, since the name wrap gives the container is how
 * remove recognises it.
 */
#include "Popup.h"

#include "core/GameSettings.h"
#include "engine/scene/actions/ScaleTo.h"
#include "engine/scene/actions/Sequence.h"

eng::RefPtr<eng::Scene> Popup::wrap(eng::Node* popup) {
    eng::RefPtr<eng::Scene> container = eng::Scene::create();
    container->setName(kContainerName);
    container->setPosition(0, GameSettings::sharedSettings()->getWideFlg() ? kWideLayoutY : 0);
    container->addChild(popup);
    // The starting scale belongs with the action: popIn only scales towards 1.1 and 1.0 and sets
    // no start of its own.
    container->setScale(kStartScale);
    container->runAction(popIn());
    return container;
}

void Popup::remove(eng::Node* popup) {
    eng::Node* parent = popup->getParent();
    // A parent with another name, or a container with other children, stays in place and loses
    // only the pop-up.
    if (parent && parent->getName() == kContainerName && parent->getChildrenCount() == 1)
        parent->removeFromParent();
    else
        popup->removeFromParent();
}

eng::RefPtr<eng::Action> Popup::popIn() {
    return eng::Sequence::create(eng::ScaleTo::create(kPopInStepSeconds, kOvershootScale),
                                 eng::ScaleTo::create(kPopInStepSeconds, 1.0f));
}

eng::RefPtr<eng::LayerColor> Popup::createDimLayer(uint8_t alpha) {
    eng::RefPtr<eng::LayerColor> layer = eng::LayerColor::create({0, 0, 0, alpha});
    layer->setVisible(false);
    return layer;
}

eng::RefPtr<eng::Sprite> Popup::createPressedImage(const std::string& frame) {
    eng::RefPtr<eng::Sprite> image = eng::Sprite::createWithSpriteFrameName(frame);
    image->setColor(kPressedTint);
    return image;
}

eng::RefPtr<eng::MenuItemSprite> Popup::createButton(const std::string& frame, eng::MenuItem::Callback callback) {
    // The two images are separate sprites because the tint colours a whole sprite; sharing one
    // would grey the normal state too.
    return eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName(frame), createPressedImage(frame),
                                       nullptr, std::move(callback));
}
