/*
 * Starts the game on the splash scene and pairs leaving it with coming back: the loop, music and
 * reminders stopped, paused or scheduled on the way out are started, resumed or cancelled on
 * return. The hunt and shop screens are told of the return only while one exists.
 */
#include "AppDelegate.h"

#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "engine/scene/Director.h"
#include "hunt/HuntLayer.h"
#include "hunt/HuntSecretLayer.h"
#include "side/ShopLayer.h"
#include "start/SplashLayer.h"
#include "story/StoryLayer.h"

bool AppDelegate::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::getInstance();
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    director.setDesignResolutionSize(eng::Size(320, 480));
    director.setContentScaleFactor(2.0f);
    director.runWithScene(SplashLayer::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::getInstance().stopAnimation();
    GSUtil* util = GSUtil::sharedGSUtil();
    if (util->isPlayBGM()) util->pauseBGM();
    util->setNotification();
    // Saved now because the system may end a game in the background without another call.
    util->saveGameData();
    util->dispAdFooter(false);
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::getInstance().startAnimation();
    GSUtil* util = GSUtil::sharedGSUtil();
    util->resumeBGM();
    util->cancelNotification(1);
    if (HuntLayer* hunt = HuntLayer::sharedScene()) hunt->applicationWillEnterForeground();
    if (ShopLayer* shop = ShopLayer::sharedScene()) shop->applicationWillEnterForeground();
    // The banner comes back, except over the screens that hide it: the stories and the secret ground.
    GameSettings* settings = GameSettings::sharedSettings();
    // TitleLayer sets the number to -1, so the banner also stays away over the title.
    if (!StoryLayer::sharedScene() && !HuntSecretLayer::sharedScene() && settings->getTutorialFlg() &&
        settings->getBefLayerNo() != -1)
        util->dispAdFooter(true);
}
