#include "RenderTestFixture.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

using namespace eng;

class SpriteFrameCacheTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writeSolidPng("sheet.png", 64, 64, {255, 255, 255, 255});
    }
    SpriteFrameCache& cache() { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameCacheTest, Format3FramesWithAliasesRotationAndTrimming) {
    writeSheet("v3.plist", "sheet.png",
               "<key>eye</key><dict><key>textureRect</key><string>{{2,4},{20,10}}</string>"
               "<key>spriteOffset</key><string>{2,-1}</string><key>textureRotated</key><true/>"
               "<key>spriteSourceSize</key><string>{24,12}</string><key>spriteSize</key><string>{20,10}</string>"
               "<key>aliases</key><array><string>eye_alias</string></array></dict>",
               3);
    ASSERT_TRUE(cache().addSpriteFramesWithFile("v3.plist"));
    SpriteFrame* eye = cache().getSpriteFrameByName("eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(cache().getSpriteFrameByName("eye_alias"), eye);
    EXPECT_TRUE(eye->isRotated());
    EXPECT_EQ(eye->getRectInPixels(), Rect(2, 4, 20, 10));
    EXPECT_EQ(eye->getRect(), Rect(1, 2, 10, 5));
    EXPECT_EQ(eye->getOffset(), Vec2(1, -0.5f));
    EXPECT_EQ(eye->getOriginalSize(), Size(12, 6));
    EXPECT_EQ(eye->getTexture(), TextureCache::getInstance().getTextureForKey("sheet.png"));

    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("eye");
    EXPECT_EQ(sprite->getShownName(), "eye");
    EXPECT_EQ(sprite->getContentSize(), Size(12, 6));
    EXPECT_TRUE(sprite->isFrameDisplayed(eye));

    cache().removeSpriteFramesFromFile("v3.plist");
    EXPECT_EQ(cache().getSpriteFrameByName("eye"), nullptr);
    EXPECT_EQ(cache().getSpriteFrameByName("eye_alias"), nullptr);
}

TEST_F(SpriteFrameCacheTest, TheTextureLiesNextToTheSheet) {
    std::filesystem::create_directories(path("sub"));
    writeSolidPng("sub/inner.png", 8, 8, {255, 0, 0, 255});
    writeSheet("sub/inner.plist", "inner.png", frame2("inner_frame", "{{0,0},{8,8}}"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sub/inner.plist"));
    EXPECT_EQ(cache().getSpriteFrameByName("inner_frame")->getTexture()->getName(), "sub/inner.png");
}

TEST_F(SpriteFrameCacheTest, MalformedOrMissingSheetsAreRefusedWhole) {
    struct Case {
        const char* file;
        std::string contents;  // empty: no file
        const char* logFragment;
    };
    const Case cases[] = {
        {"gone.plist", "", "gone.plist"},
        {"bad_rect.plist",
         plist("<key>frames</key><dict>" + frame2("good", "{{0,0},{8,8}}") + frame2("bad", "{{0,0},{8,x}}") +
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
               "<key>textureFileName</key><string>sheet.png</string></dict>"),
         "'bad'"},
        {"outside.plist",
         plist("<key>frames</key><dict>" + frame2("good", "{{0,0},{8,8}}") + frame2("outside", "{{60,60},{8,8}}") +
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
               "<key>textureFileName</key><string>sheet.png</string></dict>"),
         "'outside'"},
        {"format1.plist",
         plist("<key>frames</key><dict>" + frame2("good", "{{0,0},{8,8}}") +
               "</dict><key>metadata</key><dict><key>format</key><integer>1</integer>"
               "<key>textureFileName</key><string>sheet.png</string></dict>"),
         "format 1"},
        {"no_frames.plist", plist("<key>metadata</key><dict><key>format</key><integer>2</integer></dict>"), "no frames"},
        {"no_texture.plist",
         plist("<key>frames</key><dict>" + frame2("good", "{{0,0},{8,8}}") +
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
               "<key>textureFileName</key><string>absent.png</string></dict>"),
         "absent.png"},
        {"not_xml.plist", "this is not a property list", "not_xml.plist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (!c.contents.empty()) writeText(c.file, c.contents);
        LogCapture log;
        EXPECT_FALSE(cache().addSpriteFramesWithFile(c.file));
        EXPECT_TRUE(log.contains(c.logFragment));
        EXPECT_FALSE(cache().isSheetLoaded(c.file));
        EXPECT_EQ(cache().getSpriteFrameByName("good"), nullptr);
    }
}

TEST_F(SpriteFrameCacheTest, UnknownFrameNameKeepsTheSpritesPicture) {
    writeSheet("s.plist", "sheet.png", frame2("one", "{{0,0},{8,8}}") + frame2("two", "{{8,0},{16,8}}"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("s.plist"));
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("one");
    sprite->setSpriteFrame("two");
    EXPECT_EQ(sprite->getShownName(), "two");
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
    LogCapture log;
    sprite->setSpriteFrame("three");
    EXPECT_EQ(sprite->getShownName(), "two");
    EXPECT_TRUE(log.contains("three"));
}
