/*
 * Builds the voice list screen and opens the voice the player taps. The saved collection and the
 * voice records supply the title's completion rate and the table's rows, which the table requests
 * from this layer. An entry in the collection makes a row readable and open to taps, and the
 * entry's number tells whether it is marked as new. A tap saves the voice as played and pushes its
 * event over this screen, with _opening holding off further taps until the list is back in front.
 */
#include "VoiceListLayer.h"

#include <cstdio>

#include "Ex/ScrollBarView.h"
#include "core/FadeToVolumeOfBGM.h"
#include "core/GSUtil.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "core/LabelFit.h"
#include "core/NavigationBar.h"
#include "core/VoiceZukanDM.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "hunt/HuntLayer.h"
#include "ikemen/HomeLayer.h"
#include "side/SettingLayer.h"
#include "side/ShopLayer.h"
#include "story/StoryLayer.h"
#include "zukan/VoiceEventLayer.h"
#include "zukan/ZukanSwipeLayer.h"

namespace {

constexpr eng::Color3B kKeywordColor{82, 92, 95};
constexpr const char* kUnknownKeyword = "？？？？？？？？？？？？？？？？？？";
// The keyword's box in the row picture (centred at x 160, 300 × 66): from the left margin to just
// before the play mark, between the picture's lower border and the new mark on its upper edge.
constexpr float kKeywordLeft = 30, kKeywordRight = 264, kKeywordBottom = 10, kKeywordTop = 58;
constexpr float kKeywordScale = 0.8f;
constexpr int kKeywordLines = 2;


// The tab buttons of this screen tap before they switch.
void playTapAndSwitch(NavigationBar* bar, eng::Scene* next) {
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    bar->switchTo(next);
}

}  // namespace

VoiceListLayer* VoiceListLayer::s_shared = nullptr;

eng::RefPtr<eng::Scene> VoiceListLayer::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<VoiceListLayer> layer(new VoiceListLayer());
    scene->addChild(layer);
    return scene;
}

VoiceListLayer* VoiceListLayer::sharedScene() { return s_shared; }

VoiceListLayer::VoiceListLayer() {
    s_shared = this;
    setKeypadEnabled(true);
    setup();
    GSUtil::sharedGSUtil()->sendGAIView("ボイスリスト画面");
}

VoiceListLayer::~VoiceListLayer() {
    // A list built later may own the pointer by now.
    if (s_shared == this) s_shared = nullptr;
}

// The order counts: the title needs the collection for its rate, and the table needs the title's
// height, the bar's button height and both data sources, from which its rows are filled.
void VoiceListLayer::setup() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    _voiceZukanDM = VoiceZukanDM::create();
    _voiceDM = VoiceDM::create();
    buildTitle();

    _naviMenu = nullptr;
    eng::RefPtr<NavigationBar> navi = NavigationBar::create(NavigationBar::Tab::Voice, NavigationBar::handlersOf(this));
    _naviMenu = navi.get();
    addChild(navi, 50);
    const float buttonHeight = navi->getItem(NavigationBar::Tab::Voice)->getContentSize().height;

    eng::RefPtr<eng::Sprite> back = eng::Sprite::create("GameBack200.png");
    back->setAnchorPoint({0.5f, 1});
    back->setPosition(win.width * 0.5f, win.height);
    addChild(back, -100);
    addChild(eng::LayerColor::create({0, 0, 0, 120}), -100);

    buildTable(_titleHeight, buttonHeight);

    eng::RefPtr<eng::LayerColor> dim = eng::LayerColor::create({0, 0, 0, 100});
    _dimLayer = dim.get();
    dim->setVisible(false);
    addChild(dim, 50);
}

void VoiceListLayer::buildTitle() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    eng::RefPtr<eng::Sprite> title = eng::Sprite::createWithSpriteFrameName("voice_tit");
    const eng::Size titleSize = title->getContentSize();
    _titleHeight = titleSize.height;
    title->setPosition(win.width * 0.5f, win.height - 0.6f * titleSize.height);
    addChild(title);

    const int rate = completionRate();
    char text[64];
    std::snprintf(text, sizeof text,
                  GameSettings::sharedSettings()->getChinaFlg() ? "语音收集率 %d%%" : "ボイスコンプリート率 %d%%", rate);
    eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(text, "FontBlue.fnt");
    label->setPosition(0.5f * titleSize.width, 0.4f * titleSize.height);
    label->setScale(0.6f);
    title->addChild(label);

    char percent[16];
    std::snprintf(percent, sizeof percent, "%d%%", rate);
    GSUtil::sharedGSUtil()->sendGAIEvent("ボイスリスト画面", "コンプ率", percent);
}

// The view fits between bar and title. With a window 568 high, a title of 60 and buttons of 50, it
// is 568 - 50 - 60 - 63 = 395 high and starts at 50 + 55 - 3 = 102. Its top is then at 497, just
// under the title's lower edge at 568 - 66 = 502.
void VoiceListLayer::buildTable(float titleHeight, float buttonHeight) {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    const eng::Size viewSize{win.width, win.height - 50 - titleHeight - 1.26f * buttonHeight};
    eng::RefPtr<eng::TableView> table = eng::TableView::create(this, viewSize);
    _table = table.get();
    table->setDirection(eng::ScrollViewDirection::Vertical);
    table->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
    table->setPosition(0, 50 + 1.1f * buttonHeight - 3);
    table->setDelegate(this);
    addChild(table);
    _scrollBar = ScrollBarView::create(table.get(), ScrollBarView::BarVerticalInside).get();
    table->reloadData();
}

int VoiceListLayer::completionRate() const {
    int collected = 0;
    for (int index = 0; index < kVoiceCount; ++index) {
        if (isZukanNo(index)) ++collected;
    }
    // Rounds down, so 100 is reached when no voice is missing and not before.
    return collected * 100 / kVoiceCount;
}

unsigned VoiceListLayer::numberOfCellsInTableView(eng::TableView*) {
    // The extra last row is the ending's. It appears once the completion flag is set, the same
    // flag that keeps VoiceEventLayer from starting the ending itself.
    return GameSettings::sharedSettings()->getVoiceCompFlg() ? kVoiceCount + 1 : kVoiceCount;
}

eng::Size VoiceListLayer::cellSizeForTable(eng::TableView*) {
    return {eng::Director::getInstance().getWinSize().width, kRowHeight};
}

// A cell from the table's queue already has its picture, keyword and new mark, which are found
// again by tag. Whatever differs between rows belongs in fillRow, or a reused cell would show the
// previous row's state.
eng::RefPtr<eng::TableViewCell> VoiceListLayer::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::RefPtr<eng::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        const eng::Size win = eng::Director::getInstance().getWinSize();
        cell = eng::TableViewCell::create();
        eng::RefPtr<eng::Sprite> background = eng::Sprite::createWithSpriteFrameName("voice_bg_novoice");
        background->setPosition(0.5f * win.width, 36);
        cell->addChild(background, 0, kBackgroundTag);
        eng::RefPtr<eng::LabelBMFont> keyword = eng::LabelBMFont::create(kUnknownKeyword, GameLanguage::gameFont());
        keyword->setLineBreakWithoutSpace(true);
        keyword->setAnchorPoint({0, 0.5f});
        keyword->setPosition(kKeywordLeft, 0.5f * (kKeywordBottom + kKeywordTop));
        keyword->setColor(kKeywordColor);
        cell->addChild(keyword, 0, kKeywordTag);
        eng::RefPtr<eng::Sprite> newMark = eng::Sprite::createWithSpriteFrameName("voice_icon_new");
        // On the row's upper edge, like a tag, so that it covers no character of the keyword.
        newMark->setAnchorPoint({0, 0.5f});
        newMark->setPosition(22, 68);
        cell->addChild(newMark, 0, kNewMarkTag);
    }
    fillRow(cell.get(), idx);
    return cell;
}

void VoiceListLayer::fillRow(eng::TableViewCell* cell, unsigned index) {
    auto* background = static_cast<eng::Sprite*>(cell->getChildByTag(kBackgroundTag));
    auto* keyword = static_cast<eng::LabelBMFont*>(cell->getChildByTag(kKeywordTag));
    eng::Node* newMark = cell->getChildByTag(kNewMarkTag);
    newMark->stopAllActions();
    newMark->setVisible(false);
    // The ending's row passes the same test, so it too needs an entry in the collection to be
    // readable.
    if (!isZukanNo(static_cast<int>(index))) {
        background->setSpriteFrame("voice_bg_novoice");
        showKeyword(keyword, kUnknownKeyword);
        return;
    }
    background->setSpriteFrame("voice_bg_voice_off");
    showKeyword(keyword, rowKeyword(index));
    // Collected but not yet played: the entry exists and holds 0.
    newMark->setVisible(getZukanNoCnt(static_cast<int>(index)) == 0);
}

// A long keyword takes two lines and, where two lines at the usual size are not enough, a
// smaller size: it stays inside its row, clear of the play mark and the new mark.
void VoiceListLayer::showKeyword(eng::LabelBMFont* keyword, const std::string& text) {
    // The text is set first because the fitting is given just the label. The box is 264 - 30 = 234
    // wide and 58 - 10 = 48 high.
    keyword->setString(text);
    LabelFit::intoBox(keyword, {kKeywordRight - kKeywordLeft, kKeywordTop - kKeywordBottom}, kKeywordScale,
                      kKeywordLines);
}

// The ending row has no voice record: it shows a label of its own. A voice whose record is
// missing keeps the question marks.
std::string VoiceListLayer::rowKeyword(unsigned index) const {
    if (index == kEndingRow) return GameSettings::sharedSettings()->getChinaFlg() ? "结局" : "エンディング";
    const eng::ValueMap* record = _voiceDM->getVoiceIdInfo(static_cast<int>(index));
    if (!record) return kUnknownKeyword;
    auto word = record->find("word");
    return word == record->end() ? std::string(kUnknownKeyword) : word->second.asString();
}

void VoiceListLayer::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    const int index = static_cast<int>(cell->getIdx());
    if (!isZukanNo(index)) return;
    playTapped(index);
    // The table is not reloaded after a play, so the mark is taken off this cell directly; fillRow
    // finds the saved 1 when the row is next filled.
    eng::Node* newMark = cell->getChildByTag(kNewMarkTag);
    newMark->stopAllActions();
    newMark->setVisible(false);
}

void VoiceListLayer::scrollViewDidScroll(eng::ScrollView*) {
    if (_scrollBar) _scrollBar->refresh();
}

void VoiceListLayer::playTapped(int index) {
    // Two quick taps would otherwise stack two scenes, or open one while the bar is changing
    // screens.
    if (_naviMenu->isSwitching() || _opening) return;
    GSUtil* util = GSUtil::sharedGSUtil();
    util->playEffect("Sound_Tap");
    // Saved before the event opens, so the voice counts as played however the event ends.
    setZukanNoCnt(index, true);
    char number[16];
    std::snprintf(number, sizeof number, "No.%03d", index + 1);
    util->sendGAIEvent("ボイスリスト画面", "ボイス選択", number);
    _opening = true;
    eng::Director& director = eng::Director::getInstance();
    // The ending's row opens the same story scene that VoiceEventLayer::closeTapped starts for a
    // completed collection.
    if (index >= kEndingRow) {
        director.pushScene(eng::TransitionFade::create(0.5f, StoryLayer::scene(3).get()).get());
        util->sendGAIEvent("ボイスリスト画面", "エンディング再生", "");
        return;
    }
    // Has to come before VoiceEventLayer::scene, which picks the face while building. With -1 the
    // love value decides instead of the worn outfit: at 30, a record with face 2 gets outfit 1.
    GameSettings::sharedSettings()->setBodyTypeNo(-1);
    director.pushScene(eng::TransitionFade::create(0.5f, VoiceEventLayer::scene(index).get()).get());
}

// The RefPtr returned by scene() lives to the end of this statement, so the raw pointer is good
// for the length of the call.
void VoiceListLayer::homeTapped(eng::Object*) { playTapAndSwitch(_naviMenu, HomeLayer::scene().get()); }

void VoiceListLayer::huntTapped(eng::Object*) { playTapAndSwitch(_naviMenu, HuntLayer::scene().get()); }

void VoiceListLayer::settingTapped(eng::Object*) { playTapAndSwitch(_naviMenu, SettingLayer::scene().get()); }

void VoiceListLayer::shopTapped(eng::Object*) { playTapAndSwitch(_naviMenu, ShopLayer::scene().get()); }

// The list is already the screen of this tab, so there is nothing to switch to.
void VoiceListLayer::voiceTapped(eng::Object*) {}


// The encyclopedia is laid over this screen as a child, not switched to, so the list stays in
// place beneath the dimming until zukanCloseTapped lifts it.
void VoiceListLayer::zukanTapped(eng::Object*) {
    GSUtil::sharedGSUtil()->playEffect("Sound_Tap");
    eng::RefPtr<eng::Scene> holder = eng::Scene::create();
    if (GameSettings::sharedSettings()->getWideFlg()) holder->setPositionY(50);
    holder->addChild(ZukanSwipeLayer::create());
    addChild(holder, 50);
    _dimLayer->setVisible(true);
}

void VoiceListLayer::zukanCloseTapped() { _dimLayer->setVisible(false); }

void VoiceListLayer::keyBackClicked() {
    GSUtil* util = GSUtil::sharedGSUtil();
    util->saveGameData();
    util->showExitAD();
}

// Runs after the first fade-in and again when a pushed scene gives way to the list, which is why
// _opening is reset here.
void VoiceListLayer::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    _opening = false;
    GameSettings* settings = GameSettings::sharedSettings();
    GSUtil* util = GSUtil::sharedGSUtil();
    // The usual return sets the volume straight back to 0.3, after an event lowered it to 0.025. A
    // value of 10 restarts the music and the footer ad once; storing 1 sends the next return down
    // the short path.
    if (settings->getBefLayerNo() != 10) {
        util->setBGMVolume(0.3f);
        return;
    }
    util->dispAdFooter(true);
    settings->setBefLayerNo(1);
    util->playBGM("BGM_100", true);
    runAction(FadeToVolumeOfBGM::create(1.0f, 0.3f, false).get());
}

// The presence of the key means collected, whatever number it holds.
bool VoiceListLayer::isZukanNo(int index) const {
    const eng::ValueMap& values = _voiceZukanDM->getDicItem();
    return values.find(VoiceZukanDM::keyOf(index)) != values.end();
}

// 0 stands both for not collected and for collected but unplayed, so fillRow asks isZukanNo first.
int VoiceListLayer::getZukanNoCnt(int index) const {
    const eng::ValueMap& values = _voiceZukanDM->getDicItem();
    auto it = values.find(VoiceZukanDM::keyOf(index));
    return it == values.end() ? 0 : it->second.asInt();
}

// The index operator creates a missing entry, and an entry means collected, so callers have to
// check isZukanNo first, as tableCellTouched does. The number is stored as text, read back with
// asInt, and the file is written at once.
void VoiceListLayer::setZukanNoCnt(int index, bool flag) {
    _voiceZukanDM->getDicItem()[VoiceZukanDM::keyOf(index)] = eng::Value(std::to_string(flag ? 1 : 0));
    _voiceZukanDM->writeSaveFile();
}
