/*
 * Asks over the hunt screen whether to spend a ticket on a warp. create() accepts one dialog type,
 * and init() builds the background, the two buttons and the count label. Both button handlers do
 * nothing once _closed is set, lock the menu and end in closeTappedDone(), which tells the live
 * hunt screen and removes the dialog; the go button calls warpStart() on that screen first. The
 * stored ticket count is only read here.
 */
#include "DialogLayer.h"

#include <algorithm>
#include <string>

#include "core/GSUtil.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "core/Popup.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "hunt/HuntLayer.h"

namespace {

constexpr eng::Color3B kLabelColor{82, 92, 95};

// The label and the test that greys the go button both use this clamped count, so they agree even
// when the stored value is out of range.
int heldTickets() {
    return std::clamp(GameSettings::sharedSettings()->getTicketCnt(), 0, GameSettings::kMaxTickets);
}

}  // namespace

eng::RefPtr<eng::Scene> DialogLayer::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    // A local is enough, since create() reads the type through the pointer before it returns.
    const int type = kTicketDialog;
    scene->addChild(create(&type));
    return scene;
}

eng::RefPtr<DialogLayer> DialogLayer::create(const int* type) {
    if (!type || *type != kTicketDialog) {
        eng::log("ticket dialog: type %d is not a dialog the game opens", type ? *type : -1);
        return nullptr;
    }
    eng::RefPtr<DialogLayer> layer(new DialogLayer());
    if (!layer->init(*type)) return nullptr;
    return layer;
}

bool DialogLayer::init(int type) {
    _dialogType = type;
    const eng::Size win = eng::Director::getInstance().getWinSize();
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);

    _background = eng::Sprite::createWithSpriteFrameName("ryo_bg01");
    _background->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(_background);
    const float bw = _background->getContentSize().width;

    _goButton = Popup::createButton("ryo_btn_go_off", this, &DialogLayer::yesTapped);
    const eng::Size goSize = _goButton->getContentSize();
    // The buttons mirror each other about the background's middle: a go button 100 wide is placed
    // 52 to the left, the cancel button 0.52 of its own width to the right.
    _goButton->setPosition(bw * 0.5f - goSize.width * 0.52f, goSize.height * 1.1f);
    eng::RefPtr<eng::MenuItemSprite> cancel = Popup::createButton("ryo_btn_cancel_off", this, &DialogLayer::closeTapped);
    cancel->setPosition(bw * 0.5f + cancel->getContentSize().width * 0.52f, _goButton->getPositionY());

    _menu = eng::Menu::createWithItems({_goButton.get(), cancel.get()});
    _menu->setPosition(getPosition());
    _menu->setContentSize(getContentSize());
    // The layer takes every touch, so the buttons work only while this priority puts the menu
    // ahead of the layer's kTouchPriority.
    _menu->setHandlerPriority(kMenuTouchPriority);
    _background->addChild(_menu);

    _ticketLbl = eng::LabelBMFont::create(std::to_string(heldTickets()), GameLanguage::gameFont());
    _ticketLbl->setAnchorPoint({0, 0});
    _ticketLbl->setPosition(12 + bw * 0.5f, 97);
    _ticketLbl->setColor(kLabelColor);
    _background->addChild(_ticketLbl);

    if (heldTickets() <= 0) {
        _goButton->setEnabled(false);
        _goButton->setOpacity(127);
    }
    return true;
}

// The dialog is modal: every touch is its own.
bool DialogLayer::onTouchBegan(eng::Touch*) { return true; }

void DialogLayer::yesTapped(eng::Object*) {
    if (_closed) return;
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    _menu->setTouchEnabled(false);
    // Shows the count after the ticket; the hunt screen takes the ticket when it returns.
    _ticketLbl->setString(std::to_string(std::max(heldTickets() - 1, 0)));
    // Without a live hunt screen there is nothing to warp, and the dialog just closes.
    if (HuntLayer* hunt = HuntLayer::sharedScene()) hunt->warpStart();
    closeTappedDone();
}

void DialogLayer::closeTapped(eng::Object*) {
    if (_closed) return;
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    _menu->setTouchEnabled(false);
    closeTappedDone();
}

// Closes once: the hunt screen hides its darkening and the dialog leaves with its container.
void DialogLayer::closeTappedDone() {
    if (_closed) return;
    // Set before the hunt screen is told, so that a call back into this method returns at once.
    _closed = true;
    _menu->setTouchEnabled(true);
    if (HuntLayer* hunt = HuntLayer::sharedScene()) hunt->closeTapped();
    // Leaving the container may drop the last other reference; this one keeps the dialog alive
    // until the removal has returned.
    eng::RefPtr<DialogLayer> self(this);
    Popup::remove(this);
}
