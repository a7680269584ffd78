/*
 * Checks that the large interface sheet loads in the background while the splash shows, and that
 * early lookups and abandoned loads work too. The first two tests launch the whole app through
 * launch(); the last uses only the environment and works on the texture and frame caches directly.
 * The caches and the Director are shared singletons, so a test that launches twice must take
 * everything down in between.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>

#include "GameTestEnvironment.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "engine/base/Log.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "start/AppDelegate.h"
#include "start/SplashLayer.h"
#include "start/TitleLayer.h"

namespace {

GameTestEnvironment::Options generated(eng::LanguageType language) {
    GameTestEnvironment::Options options;
    options.useGeneratedResources = true;
    options.language = language;
    return options;
}

// The game started as on a device, on the generated asset pack.
class InterfaceSheetLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* pack = std::getenv("NAMAKO_RESOURCES");
        // The fatal check also guards the next line, as a std::string must not be built from null.
        // A failure in SetUp keeps the test body from running.
        ASSERT_NE(pack, nullptr);
        ASSERT_TRUE(std::filesystem::exists(std::string(pack) + "/UI_UISheet.png")) << "no generated pack in " << pack;
    }

    void launch(eng::LanguageType language) {
        env = std::make_unique<GameTestEnvironment>(generated(language));
        // The flag is set once the environment exists and before the app launches, so the launch
        // already sees it.
        GameSettings::sharedSettings()->setOpeningFlg(true);
        app = std::make_unique<AppDelegate>();
        ASSERT_TRUE(app->applicationDidFinishLaunching());
    }

    bool showsLayer(const std::type_info& type) const {
        eng::Scene* scene = eng::Director::getInstance().getRunningScene();
        if (!scene || scene->getChildrenCount() == 0) return false;
        // Only the first child is looked at, after the count has shown that there is one. typeid
        // on the object compares the exact class, so a subclass would not match.
        eng::Node* layer = scene->getChildren().front().get();
        return typeid(*layer) == type;
    }

    // Frames of the splash, each after a short real pause, until the sheet's frames are in.
    bool waitForSheetDuringSplash(const std::string& plist) {
        // The harness's frames take hardly any real time, so each pause gives the loading thread
        // some. At most 150 pauses of 10 ms, about 1.5 s, bound the wait, and it also ends when
        // the splash gives way.
        for (int frame = 0; frame < 150 && showsLayer(typeid(SplashLayer)); ++frame) {
            if (eng::SpriteFrameCache::getInstance().isSheetLoaded(plist)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            harness.step();
        }
        // Asked once more because the last step may have installed the sheet just as the loop
        // ended.
        return eng::SpriteFrameCache::getInstance().isSheetLoaded(plist);
    }

    // Members are destroyed in reverse order: the app goes first, then its environment, then the
    // harness.
    eng::HeadlessHarness harness;
    std::unique_ptr<GameTestEnvironment> env;
    std::unique_ptr<AppDelegate> app;
};

TEST_F(InterfaceSheetLoadTest, TheSplashStartsWithoutTheSheetAndInstallsItWhileItShows) {
    struct Case {
        eng::LanguageType language;
        const char* plist;
        const char* texture;
    };
    for (const Case& c : {Case{eng::LanguageType::Japanese, "UI_UISheet.plist", "UI_UISheet.png"},
                          Case{eng::LanguageType::Chinese, "UI_ch_UISheet.plist", "UI_ch_UISheet.png"}}) {
        SCOPED_TRACE(c.plist);
        launch(c.language);
        EXPECT_TRUE(showsLayer(typeid(SplashLayer)));
        EXPECT_EQ(eng::TextureCache::getInstance().getTextureForKey(c.texture), nullptr)
            << "the splash's first frame does not wait for the sheet's pixels";
        EXPECT_FALSE(eng::SpriteFrameCache::getInstance().isSheetLoaded(c.plist));
        harness.step();
        EXPECT_TRUE(showsLayer(typeid(SplashLayer)));

        ASSERT_TRUE(waitForSheetDuringSplash(c.plist));
        EXPECT_TRUE(showsLayer(typeid(SplashLayer))) << "the sheet arrives while the splash shows";
        eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName("navi_02_off");
        ASSERT_NE(frame, nullptr);
        // The frame must point to the very texture held by the cache, not to a second copy of the
        // sheet.
        EXPECT_EQ(frame->getTexture(), eng::TextureCache::getInstance().getTextureForKey(c.texture));
        EXPECT_EQ(frame->getTexture()->getPixelsWide(), 2048);
        // Scenes go first, then the app, and last the environment they ran in, so that the next
        // language starts without anything left from this one.
        eng::Director::reset();
        app.reset();
        env.reset();
    }
}

TEST_F(InterfaceSheetLoadTest, AScreenBuiltBeforeTheSheetIsInFindsItsFramesAndTheTitleComesAsBefore) {
    launch(eng::LanguageType::Japanese);
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    // Makes sure that the sheet really is still missing; otherwise the lookup below would prove
    // nothing.
    ASSERT_FALSE(frames.isSheetLoaded("UI_UISheet.plist"));
    // At once, as a screen that replaces the splash in its first frame looks its buttons up.
    EXPECT_NE(frames.getSpriteFrameByName("btn_close_howto"), nullptr);
    EXPECT_TRUE(frames.isSheetLoaded("UI_UISheet.plist"));
    // With the sheet in, an unknown name gives null.
    EXPECT_EQ(frames.getSpriteFrameByName("no_such_frame"), nullptr);

    // Four seconds take the game past the splash.
    harness.advance(4.0f);
    ASSERT_TRUE(showsLayer(typeid(TitleLayer)));
    for (const char* name : {"navi_01_on", "navi_02_off", "navi_05_off", "btn_close", "BtnLove"})
        EXPECT_NE(frames.getSpriteFrameByName(name), nullptr) << name;
}

// The texture cache's background load, apart from the game: the same pixels as a load in place,
// and every way of leaving a load unfinished is clean (the test build checks for leaks).
TEST_F(InterfaceSheetLoadTest, ABackgroundLoadGivesThePixelsOfALoadInPlaceAndEndsCleanly) {
    env = std::make_unique<GameTestEnvironment>(generated(eng::LanguageType::Japanese));
    eng::TextureCache& cache = eng::TextureCache::getInstance();
    // The RefPtr keeps this texture alive after the cache is emptied. Its pixels can then be
    // compared, and its address cannot be reused for the new texture, which the pointer check
    // below relies on.
    eng::RefPtr<eng::Texture2D> inPlace(cache.addImage("Splash.png"));
    ASSERT_NE(inPlace, nullptr);
    cache.removeAllTextures();

    cache.addImageInBackground("Splash.png");
    // Asking twice for the same picture must do no harm.
    cache.addImageInBackground("Splash.png");
    // Asked for while the background load may still be running, this call has to return the
    // finished texture.
    eng::Texture2D* loaded = cache.addImage("Splash.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, inPlace.get());
    EXPECT_EQ(loaded->getPixelsWide(), inPlace->getPixelsWide());
    EXPECT_EQ(loaded->getPixelsHigh(), inPlace->getPixelsHigh());
    // A coarse grid samples the whole picture without comparing every pixel.
    for (int y = 0; y < loaded->getPixelsHigh(); y += 97)
        for (int x = 0; x < loaded->getPixelsWide(); x += 89)
            ASSERT_EQ(loaded->getPixel(x, y), inPlace->getPixel(x, y)) << x << "," << y;
    EXPECT_TRUE(cache.isImageReady("Splash.png"));

    cache.addImageInBackground("UI_UISheet.png");
    cache.removeTextureForKey("UI_UISheet.png");
    EXPECT_TRUE(cache.isImageReady("UI_UISheet.png")) << "a dropped load is no longer pending";
    cache.addImageInBackground("UI_UISheet.png");
    // The same abandonment as above, this time by emptying the whole cache.
    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureForKey("UI_UISheet.png"), nullptr);
    cache.addImageInBackground("UI_UISheet.png");  // left to the cache's own end

    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    EXPECT_TRUE(frames.addSpriteFramesInBackground("UI_UISheet.plist"));
    // Dropping the sheet has to cancel its pending frames as well; otherwise the next lookup would
    // install them after all.
    frames.removeSpriteFramesFromFile("UI_UISheet.plist");
    EXPECT_EQ(frames.getSpriteFrameByName("btn_close"), nullptr) << "a sheet dropped while loading stays out";
    EXPECT_TRUE(frames.installBackgroundSheets(false));
    // A sheet that does not exist is reported by false at once.
    EXPECT_FALSE(frames.addSpriteFramesInBackground("NoSuchSheet.plist"));

    eng::LogCapture log;
    // A missing picture is logged by the background call itself, and the later direct load gives
    // null.
    cache.addImageInBackground("NoSuchPicture.png");
    EXPECT_TRUE(log.contains("NoSuchPicture.png"));
    EXPECT_EQ(cache.addImage("NoSuchPicture.png"), nullptr);
}

}  // namespace
