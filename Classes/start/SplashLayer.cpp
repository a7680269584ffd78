#include "SplashLayer.h"

#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "start/TitleLayer.h"
#include "story/StoryLayer.h"

SplashLayer* SplashLayer::s_shared = nullptr;

eng::RefPtr<eng::Scene> SplashLayer::scene() {
    eng::RefPtr<eng::Scene> scene = eng::Scene::create();
    eng::RefPtr<SplashLayer> layer(new SplashLayer());
    s_shared = layer.get();
    scene->addChild(layer);
    return scene;
}

SplashLayer* SplashLayer::sharedScene() { return s_shared; }

SplashLayer::SplashLayer() {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    eng::RefPtr<eng::Sprite> splash = eng::Sprite::create("Splash.png");
    splash->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(splash);
    // The interface sheet decodes while the splash shows; neither the splash nor the title's
    // first frame waits for it.
    GSUtil::sharedGSUtil()->dataInitInBackground();
    schedule(&SplashLayer::installInterfaceSheet, 0.0f);
    scheduleOnce(&SplashLayer::preloadScreens, kPreloadDelay);
    schedule(&SplashLayer::onTitle, 3.0f);
}

void SplashLayer::preloadScreens(float) {
    GSUtil::sharedGSUtil()->preloadScreenPictures();
    schedule(&SplashLayer::installInterfaceSheet, 0.0f);
}

SplashLayer::~SplashLayer() {
    if (s_shared == this) s_shared = nullptr;
}

// The title, or the prologue while the opening has not been seen.
void SplashLayer::installInterfaceSheet(float) {
    if (eng::SpriteFrameCache::getInstance().installBackgroundSheets(false))
        unschedule(&SplashLayer::installInterfaceSheet);
}

// The title, or the prologue while the opening has not been seen.
void SplashLayer::onTitle(float) {
    unschedule(&SplashLayer::onTitle);
    eng::RefPtr<eng::Scene> next =
        GameSettings::sharedSettings()->getOpeningFlg() ? TitleLayer::scene() : StoryLayer::scene(1);
    eng::Director::getInstance().replaceScene(eng::TransitionFade::create(0.5f, next));
}
