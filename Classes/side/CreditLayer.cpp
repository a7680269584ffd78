/*
 * Builds the credits card and closes it again. init() lays out the page picture and a menu with
 * two buttons. Closing runs in a fixed order: the settings screen gets its menus back through
 * creditCloseTapped(), then the pop-up is removed.
 */
#include "CreditLayer.h"

#include "core/GSUtil.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "core/Popup.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "side/SettingLayer.h"

eng::RefPtr<CreditLayer> CreditLayer::create() {
    eng::RefPtr<CreditLayer> layer(new CreditLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

bool CreditLayer::init() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    eng::RefPtr<eng::Sprite> page = eng::Sprite::create(GameLanguage::named("page_staff_setting.png"));
    page->setPosition(win.width * 0.5f, 264);
    addChild(page, -100);

    eng::RefPtr<eng::MenuItemSprite> maker = Popup::createButton("btn_arbolt_setting", this, &CreditLayer::arboltTapped);
    maker->setPosition(win.width * 0.5f, 368);

    eng::RefPtr<eng::MenuItemSprite> close =
        eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName("btn_close").get(),
                                    eng::Sprite::createWithSpriteFrameName("btn_close").get(), this,
                                    &CreditLayer::closeTapped);
    close->setPosition(292, 442);

    eng::RefPtr<eng::Menu> menu = eng::Menu::createWithItems({maker.get(), close.get()});
    menu->setPosition(getPosition());
    menu->setContentSize(getContentSize());
    // The layer's own onTouchBegan claims whatever touch it is offered, so the two buttons listen
    // at a priority of their own, apart from the layer's.
    menu->setHandlerPriority(kMenuPriority);
    addChild(menu);
    return true;
}

// Every touch is the pop-up's: nothing below reacts while it is open.
bool CreditLayer::onTouchBegan(eng::Touch*) { return true; }

void CreditLayer::arboltTapped(eng::Object*) {
    GSUtil* util = GSUtil::sharedGSUtil();
    util->playEffect("Sound_Tap");
    util->showHomepage();
}

void CreditLayer::closeTapped(eng::Object*) {
    // A second tap on the button must not hand back to the settings or remove the pop-up twice.
    if (_closing) return;
    _closing = true;
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    if (SettingLayer* settings = SettingLayer::sharedScene()) settings->creditCloseTapped();
    // Removing the pop-up can drop the last reference to this layer while its own method is still
    // running. The local reference puts the destruction off until the method returns.
    eng::RefPtr<CreditLayer> keepAlive(this);
    Popup::remove(this);
}
