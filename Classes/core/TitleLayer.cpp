/*
 * Builds the title screen and leads from it into the hunt. The constructor sets up the picture,
 * the input and the preloaded music and then publishes the layer through s_shared; the music
 * starts only when the entering transition has finished. The first touch sets _touchFlg, plays the
 * title voice and, when the tutorial flag is set, fades to the hunt scene.
 */
#include "TitleLayer.h"

#include <string>

#include "GSUtil.h"
#include "GameSettings.h"
#include "HuntLayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"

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
    // The Chinese picture has the same name with a suffix: "Title_<screen type>_ch.png".
    const std::string suffix = settings->getChinaFlg() ? "_ch" : "";
    eng::RefPtr<eng::Sprite> back = eng::Sprite::create("Title_" + settings->getScreenType() + suffix + ".png");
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
    // A newer title layer may already have registered itself, so only the layer that s_shared
    // still points at clears it.
    if (s_shared == this) s_shared = nullptr;
}

// The attract mode (the prologue after 15 untouched seconds) arrives with the story sequences.
void TitleLayer::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    GSUtil* util = GSUtil::sharedGSUtil();
    util->setBGMVolume(0.3f);
    util->playBGM("BGMTitle", true);
    GameSettings::sharedSettings()->checkVoiceEvent();
}

// The first meeting, for a player whose tutorial is not done, arrives with the story sequences.
bool TitleLayer::onTouchBegan(eng::Touch*) {
    if (_touchFlg) return true;
    // Set before anything is started, so that further touches during the voice or the half-second
    // fade cannot replace the scene again.
    _touchFlg = true;
    eng::RefPtr<eng::Scene> next;
    if (GameSettings::sharedSettings()->getTutorialFlg()) next = HuntLayer::scene();
    titleVoice();
    if (next) eng::Director::getInstance().replaceScene(eng::TransitionFade::create(0.5f, next));
    return true;
}

void TitleLayer::titleVoice() { GSUtil::sharedGSUtil()->playEffect("Vo_Title100"); }

void TitleLayer::keyBackClicked() {
    GSUtil* util = GSUtil::sharedGSUtil();
    util->saveGameData();
    util->showExitAD();
}
