#include "TitleLayer.h"

#include <string>

#include "core/GSUtil.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "hunt/HuntLayer.h"
#include "story/StoryLayer.h"

TitleLayer* TitleLayer::s_shared = nullptr;

eng::RefPtr<eng::Scene> TitleLayer::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<TitleLayer> layer(new TitleLayer());
    scene->addChild(layer);
    return scene;
}

TitleLayer* TitleLayer::sharedScene() { return s_shared; }

TitleLayer::TitleLayer() {
    GameSettings* settings = GameSettings::sharedSettings();
    GSUtil* util = GSUtil::sharedGSUtil();
    _touchFlg = false;
    settings->setBefLayerNo(-1);
    setTouchEnabled(true);
    setKeypadEnabled(true);

    const eng::Size win = eng::Director::getInstance().getWinSize();
    eng::RefPtr<eng::Sprite> back = eng::Sprite::create(GameLanguage::named("Title_" + settings->getScreenType() + ".png"));
    back->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(back);

    util->preloadBGM("BGMTitle");
    setup();
    util->dispAdFooter(false);
    s_shared = this;
    util->sendGAIView("タイトル画面");
}

TitleLayer::~TitleLayer() {
    GSUtil::sharedGSUtil()->unloadEffect("BGMTitle");
    if (s_shared == this) s_shared = nullptr;
}

void TitleLayer::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    GSUtil* util = GSUtil::sharedGSUtil();
    util->setBGMVolume(0.3f);
    util->playBGM("BGMTitle", true);
    GameSettings::sharedSettings()->checkVoiceEvent();
    scheduleOnce(&TitleLayer::openingPlay, 15.0f);
}

// Leaving by a fade: the title stays on stage (and its timers run) until the fade ends.
void TitleLayer::onExitTransitionDidStart() {
    unschedule(&TitleLayer::openingPlay);
    eng::Layer::onExitTransitionDidStart();
}

// The attract mode: an untouched title plays the prologue again.
void TitleLayer::openingPlay() { switchTo(StoryLayer::scene(1)); }

// The hunt screen once the tutorial is done; before that the first meeting. The attract mode is
// cancelled, so that one touch makes one scene change.
bool TitleLayer::onTouchBegan(eng::Touch*) {
    if (_touchFlg) return true;
    _touchFlg = true;
    unschedule(&TitleLayer::openingPlay);
    eng::RefPtr<eng::Scene> next =
        GameSettings::sharedSettings()->getTutorialFlg() ? HuntLayer::scene() : StoryLayer::scene(2);
    titleVoice();
    switchTo(next);
    return true;
}

void TitleLayer::switchTo(eng::RefPtr<eng::Scene> next) {
    eng::Director::getInstance().replaceScene(eng::TransitionFade::create(0.5f, next));
}

void TitleLayer::titleVoice() { GSUtil::sharedGSUtil()->playEffect("Vo_Title100"); }

void TitleLayer::keyBackClicked() {
    GSUtil* util = GSUtil::sharedGSUtil();
    util->saveGameData();
    util->showExitAD();
}
