/*
 * Writes small sprite sheets and animation files, loads them through AnimationCache and plays them
 * with Animate on a sprite, stepping the director frame by frame. Which picture shows is read from
 * getShownName(). The frame names resolve through SpriteFrameCache, so the sheet has to be loaded
 * before a sprite named after a frame is made. Files in format 2 list their sheet and bring it in
 * themselves; format 1 needs it loaded beforehand.
 */
#include "RenderTestFixture.h"
#include "engine/base/Log.h"
#include "engine/render/Animate.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"

using namespace eng;

class AnimationTest : public RenderTest {
protected:
    // The base fixture is set up first, as the file helpers and the director are used right after.
    // The sheet holds four 8 x 8 frames side by side: orig as the resting picture and f1 to f3 for
    // the animations.
    void SetUp() override {
        RenderTest::SetUp();
        writeSolidPng("chars.png", 64, 16, {255, 255, 255, 255});
        writeSheet("chars.plist", "chars.png",
                   frame2("orig", "{{0,0},{8,8}}") + frame2("f1", "{{8,0},{8,8}}") +
                       frame2("f2", "{{16,0},{8,8}}") + frame2("f3", "{{24,0},{8,8}}"));
        auto scene = Scene::create();
        RefPtr<Layer> layer = Layer::create();
        scene->addChild(layer);
        // A plain pointer; the scene owns the layer and is kept by the director.
        _layer = layer;
        Director::getInstance().runWithScene(scene);
        step();
    }

    // One frame of a format 2 animation. The units are multiplied by the animation's delayPerUnit.
    static std::string frameEntry(const std::string& name, float units) {
        return "<dict><key>spriteframe</key><string>" + name + "</string><key>delayUnits</key><real>" +
               std::to_string(units) + "</real></dict>";
    }

    // Writes a file with one animation at 0.1 s a unit, so a frame of 2 units shows for 0.2 s. It
    // lists chars.plist as its sheet, which is why tests using it can name frames without loading
    // the sheet.
    void writeFormat2(const std::string& file, const std::string& name, const std::string& frames,
                      bool restore, int loops = 1) const {
        writeText(
            file,
            plist("<key>animations</key><dict><key>" + name +
                  "</key><dict><key>delayPerUnit</key><real>0.1</real><key>restoreOriginalFrame</key>" +
                  (restore ? "<true/>" : "<false/>") + "<key>loops</key><integer>" + std::to_string(loops) +
                  "</integer><key>frames</key><array>" + frames +
                  "</array></dict></dict><key>properties</key><dict><key>format</key><integer>2</integer>"
                  "<key>spritesheets</key><array><string>chars.plist</string></array></dict>"));
    }

    Layer* _layer = nullptr;
};

TEST_F(AnimationTest, AnimateShowsFramesForTheirDelaysAndRestoresTheOriginal) {
    writeFormat2("blink.plist", "blink", frameEntry("f1", 1) + frameEntry("f2", 2) + frameEntry("f3", 1),
                 true);
    ASSERT_TRUE(AnimationCache::getInstance().addAnimationsWithFile("blink.plist"));
    Animation* blink = AnimationCache::getInstance().getAnimation("blink");
    ASSERT_NE(blink, nullptr);
    // 1 + 2 + 1 units at 0.1 s each.
    EXPECT_FLOAT_EQ(blink->getDuration(), 0.4f);
    EXPECT_TRUE(blink->getRestoreOriginalFrame());

    RefPtr<Sprite> eye = Sprite::createWithSpriteFrameName("orig");
    _layer->addChild(eye);
    eye->runAction(Animate::create(blink));
    // Frame boundaries at 0.1 s (6 frames), 0.3 s (18) and the end at 0.4 s (24).
    const std::pair<int, const char*> timeline[] = {{1, "f1"}, {4, "f1"}, {3, "f2"},  {9, "f2"},
                                                    {3, "f3"}, {2, "f3"}, {4, "orig"}};
    int frames = 0;
    // The steps add up to 1, 5, 8, 17, 20, 22 and 26 frames. They stay at least one frame away
    // from the changes at 6, 18 and 24, so rounding of the time cannot alter the result.
    for (const auto& [steps, expected] : timeline) {
        step(steps);
        frames += steps;
        EXPECT_EQ(eye->getShownName(), expected) << "after " << frames << " frames";
    }
    // The finished action has been removed from the sprite, not just stopped.
    EXPECT_EQ(eye->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationTest, LoopsReplayTheFramesAndKeepTheLastWithoutRestore) {
    writeFormat2("mouth.plist", "mouth", frameEntry("f1", 1) + frameEntry("f2", 1), false, 2);
    ASSERT_TRUE(AnimationCache::getInstance().addAnimationsWithFile("mouth.plist"));
    RefPtr<Sprite> mouth = Sprite::createWithSpriteFrameName("orig");
    _layer->addChild(mouth);
    RefPtr<Animate> animate = Animate::create(AnimationCache::getInstance().getAnimation("mouth"));
    // Two loops of two frames at 0.1 s. The action's duration includes the loops.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    mouth->runAction(animate);
    // The picture changes every 6 frames. The checks fall at 3, 9 and 15 frames, the last of them
    // in the second loop, and at 27, past the end at 24, where f2 stays because nothing is
    // restored.
    step(3);
    EXPECT_EQ(mouth->getShownName(), "f1");
    step(6);
    EXPECT_EQ(mouth->getShownName(), "f2");
    step(6);
    EXPECT_EQ(mouth->getShownName(), "f1");
    step(12);
    EXPECT_EQ(mouth->getShownName(), "f2");
}

TEST_F(AnimationTest, Format1AndReplacingAnEntry) {
    // The format 1 file below names no sheet, so its frames must already be in the cache.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("chars.plist");
    // The older layout has no format entry; it gives plain frame names and one delay for all of
    // them. Two frames at 0.25 s last 0.5 s.
    writeText("old.plist",
              plist("<key>animations</key><dict><key>walk</key><dict><key>delay</key><real>0.25</real>"
                    "<key>frames</key><array><string>f1</string><string>f2</string></array></dict></dict>"));
    AnimationCache& cache = AnimationCache::getInstance();
    ASSERT_TRUE(cache.addAnimationsWithFile("old.plist"));
    Animation* walk = cache.getAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(walk->getDelayPerUnit(), 0.25f);
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.5f);

    // The same animation name in a second file replaces the first entry; the frames are not
    // appended.
    writeFormat2("new.plist", "walk", frameEntry("f3", 1), false);
    ASSERT_TRUE(cache.addAnimationsWithFile("new.plist"));
    // Looked up again, since the pointer taken earlier belongs to the replaced entry.
    ASSERT_EQ(cache.getAnimation("walk")->getFrames().size(), 1u);
    EXPECT_EQ(cache.getAnimation("walk")->getFrames()[0]->getSpriteFrame()->getName(), "f3");
}

TEST_F(AnimationTest, FirstFrameHelperShowsAFrameOfACachedAnimation) {
    writeFormat2("eye.plist", "eye", frameEntry("f2", 1) + frameEntry("f3", 1), false);
    ASSERT_TRUE(AnimationCache::getInstance().addAnimationsWithFile("eye.plist"));
    RefPtr<Sprite> eye = Sprite::createWithSpriteFrameName("orig");
    eye->setDisplayFrameWithAnimationName("eye", 0);
    EXPECT_EQ(eye->getShownName(), "f2");
    LogCapture log;
    // An unknown animation leaves the shown frame as it was and puts its name in the log.
    eye->setDisplayFrameWithAnimationName("nothing", 0);
    EXPECT_EQ(eye->getShownName(), "f2");
    EXPECT_TRUE(log.contains("nothing"));
}

TEST_F(AnimationTest, MissingFramesAreSkippedAndBadFilesRefused) {
    AnimationCache& cache = AnimationCache::getInstance();
    {
        // The sheet has no frame called ghost. It is left out with a log line, and the animation
        // still loads with the one frame that exists.
        writeFormat2("partial.plist", "partial", frameEntry("f1", 1) + frameEntry("ghost", 1), false);
        LogCapture log;
        ASSERT_TRUE(cache.addAnimationsWithFile("partial.plist"));
        EXPECT_EQ(cache.getAnimation("partial")->getFrames().size(), 1u);
        EXPECT_TRUE(log.contains("ghost"));
    }
    struct Case {
        const char* file;
        std::string contents;
    };
    // Files that must be refused as a whole: one that does not exist, one without animations, one
    // whose frames are a string and one of an unknown format.
    const Case cases[] = {
        {"absent.plist", ""},
        {"no_animations.plist",
         plist("<key>properties</key><dict><key>format</key><integer>2</integer></dict>")},
        {"frames_not_array.plist",
         plist(
             "<key>animations</key><dict><key>x</key><dict><key>frames</key><string>f1</string></dict></dict>"
             "<key>properties</key><dict><key>format</key><integer>2</integer></dict>")},
        {"format9.plist", plist("<key>animations</key><dict/><key>properties</key><dict><key>format</key>"
                                "<integer>9</integer></dict>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A case without contents writes nothing, so its file is missing when the cache looks for
        // it.
        if (!c.contents.empty()) writeText(c.file, c.contents);
        LogCapture log;
        EXPECT_FALSE(cache.addAnimationsWithFile(c.file));
        EXPECT_TRUE(log.contains(c.file));
    }
    // The refused file left no half-built entry behind.
    EXPECT_EQ(cache.getAnimation("x"), nullptr);

    // A fresh capture, so that only the lines from the null animation are counted.
    LogCapture log;
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("orig");
    _layer->addChild(sprite);
    // An action without an animation must leave the picture alone. The single log line at the end,
    // after two steps, shows that the complaint is not repeated on every frame.
    sprite->runAction(Animate::create(nullptr));
    step(2);
    EXPECT_EQ(sprite->getShownName(), "orig");
    EXPECT_EQ(log.lines().size(), 1u);
}
