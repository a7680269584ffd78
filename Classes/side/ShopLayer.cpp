/*
 * Sells ticket packs through InAppManager and shows their prices. init() builds the rows under a
 * processing overlay, then either asks the store for prices or shows the saved ones, depending on
 * the saved date. Answers arrive in onLoad(), which saves the prices; onLoadShopValue() then
 * labels the buttons, marks sold-out rows and lifts the overlay. A purchase locks the menus until
 * success, cancel or a timeout, and _purchasePending keeps price updates from unlocking them
 * early. The layer must be the InAppManager delegate to hear answers, and it gives that up when it
 * leaves the screen.
 */
#include "ShopLayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Ex/MenuEx.h"
#include "Ex/ScrollViewEx.h"
#include "Ex/TouchPriority.h"
#include "core/GSUtil.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "core/InAppManager.h"
#include "core/Kakaku.h"
#include "core/LabelFit.h"
#include "core/NavigationBar.h"
#include "core/Popup.h"
#include "core/WallClock.h"
#include "engine/base/Log.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/FadeTo.h"
#include "engine/scene/actions/RepeatForever.h"
#include "engine/scene/actions/Sequence.h"
#include "engine/ui/MenuItemSprite.h"
#include "hunt/HuntLayer.h"
#include "ikemen/HomeLayer.h"
#include "side/SettingLayer.h"
#include "zukan/VoiceListLayer.h"

namespace {

constexpr eng::Color3B kLabelColor{82, 92, 95};
// The price field of the buy button picture (70 × 44): a light pill across its upper half, where
// the price shows dark, shrunk to the pill's width when the store's text is long.
constexpr eng::Color3B kPriceColor{56, 20, 0};
// The pill's centre at 31 lies in the upper half of the picture (22 to 44), and a width of 56
// leaves 7 free on either side of the 70.
constexpr float kPriceCentreY = 31, kPriceWidth = 56, kPriceScale = 0.62f;
// Room below the last pack when the list is scrolled to its end.
constexpr float kListEndGap = 6;
constexpr int kProcessingTag = 20;

std::string shopValueKey(int row) {
    return "ShopValue_" + std::to_string(row);
}

// The row is encoded in the tag: row 2 gives 300 here and 3000 for its sold-out picture.
// buyTapped() decodes it with 300 / 100 - 1 = 2. Counting from row + 1 keeps row 0 away from tag
// 0, which would decode to -1 and be refused.
int buttonTag(int row) { return (row + 1) * 100; }
int soldOutTag(int row) { return (row + 1) * 1000; }

// The tab buttons of this screen tap before they switch.
void playTapAndSwitch(NavigationBar* bar, eng::Scene* next) {
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    bar->switchTo(next);
}

}  // namespace

ShopLayer* ShopLayer::s_shared = nullptr;

eng::RefPtr<ShopLayer> ShopLayer::create() {
    eng::RefPtr<ShopLayer> layer(new ShopLayer());
    if (!layer->init()) return nullptr;
    return layer;
}

eng::RefPtr<eng::Scene> ShopLayer::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(create());
    return scene;
}

ShopLayer* ShopLayer::sharedScene() { return s_shared; }

ShopLayer::ShopLayer() { s_shared = this; }

ShopLayer::~ShopLayer() {
    releaseDelegate();
    // The price store is created late in init(), so it may still be null here.
    if (_shopValueDM) _shopValueDM->writeSaveFile();
    if (s_shared == this) s_shared = nullptr;
}

// Orders by rising value, which puts the cheapest pack in row 0.
bool ShopLayer::compareScores(const Kakaku* a, const Kakaku* b) {
    return a->getValue() < b->getValue();
}

bool ShopLayer::init() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    setKeypadEnabled(true);
    eng::RefPtr<eng::Sprite> back = eng::Sprite::create("GameBack200.png");
    back->setAnchorPoint({0.5f, 1});
    back->setPosition(win.width * 0.5f, win.height);
    addChild(back, -100);

    eng::RefPtr<eng::Layer> content = eng::Layer::create();
    _contentLayer = content.get();
    content->addChild(eng::Layer::create());
    content->addChild(eng::Layer::create(), 1);

    // setup() comes first because both branches below need its buttons and overlay. The overlay
    // stays up until onLoadShopValue() hides it.
    setup();
    _processingLayer->setVisible(true);

    _today = WallClock::today();
    _shopValueDM = ShopValueDM::create();
    // The store is asked when the saved date is older than today. onLoad() alone moves that date
    // forward, so after a timeout the next visit asks again.
    if (GameSettings::sharedSettings()->getShopDate() < _today) {
        dispShop();
    } else {
        onLoadShopValue();
    }
    GSUtil::sharedGSUtil()->sendGAIView("ショップ画面");
    return true;
}

void ShopLayer::setup() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    eng::RefPtr<eng::Sprite> title = eng::Sprite::createWithSpriteFrameName("shop_tit");
    const float titleHeight = title->getContentSize().height;
    title->setPosition(win.width * 0.5f, win.height - 0.6f * titleHeight);
    addChild(title, 0);
    addChild(eng::LayerColor::create({0, 0, 0, 120}), -100);

    eng::RefPtr<ScrollViewEx> scroll = ScrollViewEx::create();
    scroll->setContainer(_contentLayer);
    scroll->setViewSize({win.width, win.height - 1.35f * titleHeight - 100});
    scroll->setDirection(eng::ScrollViewDirection::Vertical);
    scroll->setPosition(0, 112);
    // As the view's height minus the window's, this shows the content's top at the top of the
    // view: with a window 568 high and a title of 40, the view is 414 and the offset -154.
    scroll->setContentOffset({0, -1.35f * titleHeight - 100});
    addChild(scroll, -1);

    buildNavigation();

    eng::RefPtr<MenuEx> packMenu = MenuEx::create();
    _packMenu = packMenu.get();
    packMenu->setPosition(getPosition());
    packMenu->setContentSize(getContentSize());
    packMenu->setTag(kPackMenuTag);
    float listBottom = 0;
    // The rows go down the screen, so after the loop listBottom holds the lower edge of the last
    // one, where the scrolling ends.
    for (int row = 0; row < kRowCount; ++row) listBottom = addPackRow(row);
    scroll->addChild(packMenu, 1);
    scroll->setMenu(packMenu);
    scroll->endContentAt(listBottom - kListEndGap);

    buildProcessingOverlay();
}

// Returns the row's lower edge.
float ShopLayer::addPackRow(int row) {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    eng::RefPtr<eng::Sprite> background = eng::Sprite::createWithSpriteFrameName("shop_bg_ticket");
    const float rowHeight = background->getContentSize().height;
    // Rows are 1.08 heights apart, a gap of 0.08. With a window 480 high and rows of 50, row 0 is
    // centred at 455 and row 1 at 401, and row 1 returns 376 as its lower edge.
    const float y = win.height - 0.5f * rowHeight - row * 1.08f * rowHeight;
    background->setPosition(win.width * 0.5f, y);
    _contentLayer->addChild(background);

    eng::RefPtr<eng::MenuItemSprite> buy =
        Popup::createButton("shop_btn_buy_off", this, &ShopLayer::buyTapped);
    buy->setTag(buttonTag(row));
    buy->setPosition(255, y);
    _packMenu->addChild(buy);

    char text[96];
    const bool china = GameSettings::sharedSettings()->getChinaFlg();
    std::snprintf(text, sizeof text, china ? "秘密的渔获票券 %d张" : "秘密の漁チケット %d枚",
                  InAppManager::ticketsOfRow(row));
    eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(text, GameLanguage::gameFont());
    label->setAnchorPoint({0, 0});
    label->setColor(kLabelColor);
    // At most 0.8, smaller where the text would reach under the buy button.
    const float room = (buy->getPositionX() - buy->getContentSize().width * 0.5f - 4) -
                       (background->getPositionX() - background->getContentSize().width * 0.5f) - 60;
    // The label starts 60 into the row. With a row from 10 to 310 and a button whose left edge is
    // at 220, the room is 216 - 10 - 60 = 146, so a text 200 wide is scaled to 0.73. The lower
    // bound of 1 avoids a division by zero for an empty text.
    label->setScale(std::min(0.8f, room / std::max(1.0f, label->getContentSize().width)));
    label->setPosition(60, 0.5f * rowHeight);
    background->addChild(label);

    eng::RefPtr<eng::Sprite> soldOut = eng::Sprite::createWithSpriteFrameName("ShSolldOut");
    soldOut->setPosition(win.width * 0.5f, y);
    soldOut->setVisible(false);
    // Added hidden for every row; onLoadShopValue() finds it by this tag and shows or hides it.
    _contentLayer->addChild(soldOut, 1, soldOutTag(row));
    return y - 0.5f * rowHeight;
}

void ShopLayer::buildProcessingOverlay() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    eng::RefPtr<eng::LayerColor> overlay = eng::LayerColor::create({0, 0, 0, 127});
    _processingLayer = overlay.get();
    overlay->setVisible(false);
    addChild(overlay, 100, kProcessingTag);

    const bool china = GameSettings::sharedSettings()->getChinaFlg();
    eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(china ? "处理中…" : "処理中…", GameLanguage::gameFont());
    label->setPosition(win.width * 0.5f, win.height * 0.5f);
    label->setOpacity(127);
    overlay->addChild(label);
    // The text pulses between half and full opacity, two seconds a round, for as long as the
    // overlay exists.
    label->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeTo::create(1.0f, 255), eng::FadeTo::create(1.0f, 127)).get()));
}

// The overlay's visibility is itself the state; there is no separate flag for it.
bool ShopLayer::isProcessing() const { return _processingLayer->isVisible(); }

void ShopLayer::setMenusEnabled(bool enabled) {
    _packMenu->setEnabled(enabled);
    _naviMenu->setEnabled(enabled);
}

void ShopLayer::releaseDelegate() {
    // Another object may have become the delegate in the meantime, and its registration must not
    // be wiped.
    if (InAppManager::getDelegate() == this) InAppManager::setDelegate(nullptr);
}

void ShopLayer::dispShop() {
    // The delegate is set before the request, so that the answer finds a receiver however soon it
    // comes.
    InAppManager::setDelegate(this);
    InAppManager::requestItemList();
    scheduleOnce(&ShopLayer::storeTimedOut, kStoreTimeout);
}

// No answer from the store: the player gets the shop back with the prices it already has.
void ShopLayer::storeTimedOut() {
    eng::log("no answer from the store within %.0f s: the shop shows its saved prices", kStoreTimeout);
    // The saved date is left alone here. The delegate also stays, so a late answer still reaches
    // onLoad() and updates the buttons.
    onLoadShopValue();
}

void ShopLayer::onLoad(const std::string& priceList) {
    GameSettings::sharedSettings()->setKakakuList(Kakaku::listFromPriceText(priceList));
    onLoad();
}

void ShopLayer::onLoad() {
    GameSettings* settings = GameSettings::sharedSettings();
    std::vector<eng::RefPtr<Kakaku>> list = settings->getKakakuList();
    if (settings->isAmazon()) {
        // Rows are matched to prices by position alone, so on Amazon the list is put in price
        // order first. The stable sort leaves packs of equal value in the order they came.
        std::stable_sort(list.begin(), list.end(), [](const eng::RefPtr<Kakaku>& a, const eng::RefPtr<Kakaku>& b) {
            return compareScores(a.get(), b.get());
        });
        settings->setKakakuList(list);
    }
    eng::ValueMap& values = _shopValueDM->getDicItem();
    for (int row = 0; row < kRowCount; ++row) {
        const size_t index = static_cast<size_t>(row);
        // A row beyond the end of the list gets an empty text, which also overwrites an old price:
        // a list of one price fills row 0 and blanks the others.
        values[shopValueKey(row)] = eng::Value(index < list.size() ? list[index]->getText() : std::string());
    }
    _shopValueDM->writeSaveFile();
    settings->setShopDate(_today);
    // The store has answered, so its timeout must not fire during the one-second delay on the
    // Amazon path.
    unschedule(&ShopLayer::storeTimedOut);
    if (settings->isAmazon()) {
        // schedule() repeats every second; onLoadShopValue() unschedules itself at its start, so
        // it runs once.
        schedule(&ShopLayer::onLoadShopValue, 1.0f);
    } else {
        onLoadShopValue();
    }
}

void ShopLayer::onLoadShopValue() {
    unschedule(&ShopLayer::onLoadShopValue);
    unschedule(&ShopLayer::storeTimedOut);
    // Prices that arrive (or time out) during a purchase relabel the buttons; the purchase's
    // wait goes on.
    if (!_purchasePending) setMenusEnabled(true);
    // The count is clamped first, so a damaged or negative saved value cannot upset the sum below.
    const int64_t tickets = std::clamp(GameSettings::sharedSettings()->getTicketCnt(), 0, GameSettings::kMaxTickets);
    for (int row = 0; row < kRowCount; ++row) {
        eng::MenuItem* button = dynamic_cast<eng::MenuItem*>(_packMenu->getChildByTag(buttonTag(row)));
        if (!button) continue;
        showPriceOnButton(row, button);
        // A pack is sold out when it would push the count past the limit, not when it just reaches
        // it. If the limit were 999, a pack of 10 could be bought with 989 tickets but not with
        // 990.
        const bool soldOut = tickets + InAppManager::ticketsOfRow(row) > GameSettings::kMaxTickets;
        _contentLayer->getChildByTag(soldOutTag(row))->setVisible(soldOut);
        // A sold-out button is tinted but still takes taps; buyTapped() reads _soldOut and answers
        // with the refusal sound.
        button->setColor(soldOut ? Popup::kPressedTint : eng::Color3B::white());
        _soldOut[row] = soldOut;
    }
    if (!_purchasePending) _processingLayer->setVisible(false);
}

void ShopLayer::showPriceOnButton(int row, eng::MenuItem* button) {
    const eng::ValueMap& values = _shopValueDM->getDicItem();
    auto it = values.find(shopValueKey(row));
    const std::string price = it == values.end() ? std::string() : it->second.asString();
    // The price label is a child of the button, tagged with the row number. The first call creates
    // it and later calls change its text, so labels do not pile up when prices are refreshed.
    auto* label = dynamic_cast<eng::LabelBMFont*>(button->getChildByTag(row));
    if (label) {
        label->setString(price);
    } else {
        eng::RefPtr<eng::LabelBMFont> created = eng::LabelBMFont::create(price, GameLanguage::gameFont());
        created->setColor(kPriceColor);
        created->setPosition(button->getContentSize().width * 0.5f, kPriceCentreY);
        button->addChild(created, 0, row);
        label = created.get();
    }
    // Fitted again after every change, since a new price may be longer or shorter than the last.
    LabelFit::toWidth(label, kPriceWidth, kPriceScale);
}

void ShopLayer::buyTapped(eng::Object* sender) {
    auto* button = static_cast<eng::MenuItem*>(sender);
    const int row = button->getTag() / 100 - 1;
    GSUtil* util = GSUtil::sharedGSUtil();
    // The range is checked before _soldOut is indexed, so an unexpected tag is refused and does
    // not read outside the array.
    if (row < 0 || row >= kRowCount || _soldOut[row]) {
        util->playEffect("Sound_NG");
        return;
    }
    util->playEffect("Sound_Tap");
    InAppManager::setDelegate(this);
    InAppManager::purchaseForItemId(InAppManager::productId(row));
    setMenusEnabled(false);
    reorderChild(_naviMenu, -1);
    _processingLayer->setVisible(true);
    // From here on onLoadShopValue() may relabel the buttons but leaves the menus locked and the
    // overlay up, until endPurchaseWait() clears the flag.
    _purchasePending = true;
    scheduleOnce(&ShopLayer::purchaseTimedOut, kStoreTimeout);
}

// No answer to the purchase: the shop is usable again. The delegate stays, so that a late success
// (credited by the bridge in any case) still shows its sound and the new state.
void ShopLayer::purchaseTimedOut() {
    if (!_purchasePending) return;
    eng::log("no answer to the purchase: the shop is usable again; a late answer still counts");
    onCancel();
}

// Time spent outside the game, for instance in the store's own dialog, should not end the wait the
// moment the player returns. The old timer is dropped and the answer gets a fresh grace period;
// with no purchase open nothing happens.
void ShopLayer::applicationWillEnterForeground() {
    if (!_purchasePending) return;
    unschedule(&ShopLayer::purchaseTimedOut);
    scheduleOnce(&ShopLayer::purchaseTimedOut, kPurchaseAnswerGraceSeconds);
}

void ShopLayer::endPurchaseWait() {
    _purchasePending = false;
    unschedule(&ShopLayer::purchaseTimedOut);
}

// The bridge has credited the tickets already; the shop shows the new state at once and asks the
// store for fresh prices.
void ShopLayer::onSuccess(const std::string& productId) {
    // The flag has to be cleared before onLoadShopValue(), which would otherwise keep the menus
    // locked and the overlay showing.
    endPurchaseWait();
    GSUtil* util = GSUtil::sharedGSUtil();
    util->playEffect("Sound_Love");
    onLoadShopValue();
    // This must follow onLoadShopValue(), which cancels the store timeout: in the other order the
    // new request would be left without one.
    dispShop();
    util->sendGAIEvent("ショップ画面", "購入アイテム", productId);
}

// Also the way out of a purchase timeout. Prices and sold-out marks stay as they are, because no
// tickets have been added.
void ShopLayer::onCancel() {
    endPurchaseWait();
    setMenusEnabled(true);
    _processingLayer->setVisible(false);
}

void ShopLayer::keyBackClicked() {
    GSUtil* util = GSUtil::sharedGSUtil();
    // Saved before the exit prompt, from which the player may leave the game.
    util->saveGameData();
    util->showExitAD();
}

void ShopLayer::onExit() {
    // Released on leaving the screen and not just in the destructor, because a reference held
    // elsewhere may keep the layer alive after it is gone from view.
    releaseDelegate();
    eng::Layer::onExit();
}

void ShopLayer::buildNavigation() {
    eng::RefPtr<NavigationBar> navi = NavigationBar::create(NavigationBar::Tab::Shop, NavigationBar::handlersOf(this));
    navi->setHandlerPriority(TouchPriority::kPopupMenu);
    _naviMenu = navi.get();
    // At 55 the bar lies over the list (-1) and under the processing overlay (100).
    addChild(navi, 55);
}

void ShopLayer::homeTapped(eng::Object*) { playTapAndSwitch(_naviMenu, HomeLayer::scene().get()); }

void ShopLayer::huntTapped(eng::Object*) { playTapAndSwitch(_naviMenu, HuntLayer::scene().get()); }

void ShopLayer::voiceTapped(eng::Object*) { playTapAndSwitch(_naviMenu, VoiceListLayer::scene().get()); }

void ShopLayer::settingTapped(eng::Object*) { playTapAndSwitch(_naviMenu, SettingLayer::scene().get()); }

// The shop is the tab already showing, so its button does nothing.
void ShopLayer::shopTapped(eng::Object*) {}

