/*
 * Writes small property-list sheets and PNG textures, loads them through the SpriteFrameCache
 * singleton and checks the resulting frames, the sprites made from them and, in the last test, the
 * drawn pixels. Sheets give their numbers in pixels, while getRect, getOffset and content sizes
 * are in points, here half as many. The cache is shared by everything in a test, so where several
 * sheets use the same frame name, the earlier frames are removed before the next sheet is loaded.
 */
#include "RenderTestFixture.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

using namespace eng;

// Each test starts with sheet.png, a white 64 × 64 texture. Its size matters: frames that reach
// past 64 are expected to be refused, so changing it changes which sheets are valid.
class SpriteFrameCacheTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writeSolidPng("sheet.png", 64, 64, {255, 255, 255, 255});
    }
    SpriteFrameCache& cache() { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameCacheTest, Format3FramesWithAliasesRotationAndTrimming) {
    writeSheet(
        "v3.plist", "sheet.png",
        "<key>eye</key><dict><key>textureRect</key><string>{{2,4},{20,10}}</string>"
        "<key>spriteOffset</key><string>{2,-1}</string><key>textureRotated</key><true/>"
        "<key>spriteSourceSize</key><string>{24,12}</string><key>spriteSize</key><string>{20,10}</string>"
        "<key>aliases</key><array><string>eye_alias</string></array></dict>",
        3);
    ASSERT_TRUE(cache().addSpriteFramesWithFile("v3.plist"));
    SpriteFrame* eye = cache().getSpriteFrameByName("eye");
    ASSERT_NE(eye, nullptr);
    // An alias leads to the very same frame object, not to a copy, hence the comparison of
    // pointers.
    EXPECT_EQ(cache().getSpriteFrameByName("eye_alias"), eye);
    EXPECT_TRUE(eye->isRotated());
    EXPECT_EQ(eye->getRectInPixels(), Rect(2, 4, 20, 10));
    // Points are pixels halved: {{2,4},{20,10}} becomes (1, 2, 10, 5), and the offset {2,-1}
    // becomes (1, -0.5).
    EXPECT_EQ(eye->getRect(), Rect(1, 2, 10, 5));
    EXPECT_EQ(eye->getOffset(), Vec2(1, -0.5f));
    EXPECT_EQ(eye->getOriginalSize(), Size(12, 6));
    EXPECT_EQ(eye->getTexture(), TextureCache::getInstance().getTextureForKey("sheet.png"));

    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("eye");
    EXPECT_EQ(sprite->getShownName(), "eye");
    // The sprite takes the untrimmed size, 24 × 12 pixels or 12 × 6 points, not the 10 × 5 of the
    // trimmed rectangle, so trimming does not change its layout.
    EXPECT_EQ(sprite->getContentSize(), Size(12, 6));
    EXPECT_TRUE(sprite->isFrameDisplayed(eye));

    // Removing by sheet must take the alias along with the frame. `eye` is a plain pointer and is
    // not used after this.
    cache().removeSpriteFramesFromFile("v3.plist");
    EXPECT_EQ(cache().getSpriteFrameByName("eye"), nullptr);
    EXPECT_EQ(cache().getSpriteFrameByName("eye_alias"), nullptr);
}

// Packers differ in how a format-3 sheet writes a rotated frame's rectangle: in the upright size,
// or in the stored (turned) one with the upright size in "spriteSize". Both give the same frame;
// a "spriteSize" that is not the rectangle turned leaves the rectangle as it is.
TEST_F(SpriteFrameCacheTest, Format3SpriteSizeGivesTheUprightSizeOfAFrameStoredTurned) {
    // An empty `spriteSize` leaves the key out altogether, which is the first way of writing
    // described above.
    auto sheet = [](const std::string& rect, const std::string& spriteSize) {
        std::string size = spriteSize.empty() ? "" : "<key>spriteSize</key><string>" + spriteSize + "</string>";
        return "<key>edge</key><dict><key>textureRect</key><string>" + rect +
               "</string><key>spriteOffset</key><string>{0,0}</string><key>textureRotated</key><true/>"
               "<key>spriteSourceSize</key><string>{20,10}</string>" + size + "</dict>";
    };
    // The place of the frame tests the bounds check as well. Read upright, 50 + 20 = 70 would pass
    // the 64-pixel edge; turned, the frame takes 10 × 20 pixels and ends at 60 and 24, so all
    // three sheets must load.
    struct Case {
        const char* file;
        std::string rect, spriteSize;
    } cases[] = {
        {"upright.plist", "{{50,4},{20,10}}", ""},
        {"upright_sized.plist", "{{50,4},{20,10}}", "{20,10}"},
        {"stored.plist", "{{50,4},{10,20}}", "{20,10}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeSheet(c.file, "sheet.png", sheet(c.rect, c.spriteSize), 3);
        ASSERT_TRUE(cache().addSpriteFramesWithFile(c.file));
        SpriteFrame* edge = cache().getSpriteFrameByName("edge");
        ASSERT_NE(edge, nullptr);
        EXPECT_TRUE(edge->isRotated());
        // {10,20} with "spriteSize" {20,10} is the rectangle turned, so the sizes are swapped; the
        // origin (50, 4) stays.
        EXPECT_EQ(edge->getRectInPixels(), Rect(50, 4, 20, 10));
        EXPECT_EQ(Sprite::createWithSpriteFrameName("edge")->getContentSize(), Size(10, 5));
        // Each sheet defines "edge"; without this the next round could find the frame of the
        // previous one.
        cache().removeSpriteFramesFromFile(c.file);
    }
    // {10,20} turned would be {20,10}, so {12,10} does not match and the rectangle must stay 10 ×
    // 20.
    writeSheet("other_size.plist", "sheet.png", sheet("{{2,4},{10,20}}", "{12,10}"), 3);
    ASSERT_TRUE(cache().addSpriteFramesWithFile("other_size.plist"));
    EXPECT_EQ(cache().getSpriteFrameByName("edge")->getRectInPixels(), Rect(2, 4, 10, 20));
}

TEST_F(SpriteFrameCacheTest, TheTextureLiesNextToTheSheet) {
    std::filesystem::create_directories(path("sub"));
    writeSolidPng("sub/inner.png", 8, 8, {255, 0, 0, 255});
    // The sheet names just "inner.png", and that file exists only in "sub", so the texture name
    // checked below shows that the sheet's folder was put in front.
    writeSheet("sub/inner.plist", "inner.png", frame2("inner_frame", "{{0,0},{8,8}}"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("sub/inner.plist"));
    EXPECT_EQ(cache().getSpriteFrameByName("inner_frame")->getTexture()->getName(), "sub/inner.png");
}

// Where a sheet has frames, a valid one named "good" stands beside the fault under test. It must
// not be found afterwards: one bad frame, an unknown format or a lacking texture refuses the whole
// sheet, not just a part.
TEST_F(SpriteFrameCacheTest, MalformedOrMissingSheetsAreRefusedWhole) {
    struct Case {
        const char* file;
        std::string contents;  // empty: no file
        const char* logFragment;
    };
    // The fragment names what is at fault: a frame in quotes, the format or a file. Both frames
    // out of bounds fail by the same sum, 60 + 8 = 68 against 64; the format 0 one does so in
    // width only and is written with real numbers.
    const Case cases[] = {
        {"gone.plist", "", "gone.plist"},
        {"bad_rect.plist",
         plist("<key>frames</key><dict>" + frame2("good", "{{0,0},{8,8}}") + frame2("bad", "{{0,0},{8,x}}") +
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
               "<key>textureFileName</key><string>sheet.png</string></dict>"),
         "'bad'"},
        {"outside.plist",
         plist("<key>frames</key><dict>" + frame2("good", "{{0,0},{8,8}}") +
               frame2("outside", "{{60,60},{8,8}}") +
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
               "<key>textureFileName</key><string>sheet.png</string></dict>"),
         "'outside'"},
        {"format7.plist",
         plist("<key>frames</key><dict>" + frame2("good", "{{0,0},{8,8}}") +
               "</dict><key>metadata</key><dict><key>format</key><integer>7</integer>"
               "<key>textureFileName</key><string>sheet.png</string></dict>"),
         "format 7"},
        {"format0_outside.plist",
         plist("<key>frames</key><dict><key>good</key><dict><key>x</key><integer>0</integer><key>y</key>"
               "<integer>0</integer><key>width</key><integer>8</integer><key>height</key><integer>8</integer>"
               "</dict><key>wide</key><dict><key>x</key><real>60</real><key>y</key><real>0</real><key>width</key>"
               "<real>8</real><key>height</key><real>8</real></dict></dict><key>metadata</key><dict>"
               "<key>format</key><integer>0</integer><key>textureFileName</key><string>sheet.png</string></dict>"),
         "'wide'"},
        {"nan_offset.plist",
         plist("<key>frames</key><dict>" + frame2("good", "{{0,0},{8,8}}") + frame2("nan", "{{0,0},{8,8}}", false, "{nan,0}") +
               "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
               "<key>textureFileName</key><string>sheet.png</string></dict>"),
         "'nan'"},
        {"no_frames.plist", plist("<key>metadata</key><dict><key>format</key><integer>2</integer></dict>"),
         "no frames"},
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
        // A new capture for each case, so a line logged for an earlier sheet cannot satisfy this
        // one's check.
        LogCapture log;
        EXPECT_FALSE(cache().addSpriteFramesWithFile(c.file));
        EXPECT_TRUE(log.contains(c.logFragment));
        EXPECT_FALSE(cache().isSheetLoaded(c.file));
        EXPECT_EQ(cache().getSpriteFrameByName("good"), nullptr);
    }
}

TEST_F(SpriteFrameCacheTest, UnknownFrameNameKeepsTheSpritesPicture) {
    // The frames differ in size, 8 × 8 and 16 × 8 pixels, so the content size also tells which one
    // is shown: (8, 4) in points is "two".
    writeSheet("s.plist", "sheet.png", frame2("one", "{{0,0},{8,8}}") + frame2("two", "{{8,0},{16,8}}"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("s.plist"));
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("one");
    sprite->setSpriteFrame("two");
    EXPECT_EQ(sprite->getShownName(), "two");
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
    // Started only after the valid change, so it holds just what the unknown name causes.
    LogCapture log;
    sprite->setSpriteFrame("three");
    EXPECT_EQ(sprite->getShownName(), "two");
    EXPECT_TRUE(log.contains("three"));
}

// The same trimmed frame written by older packers: format 0 (numbers, the original size
// negative as some tools wrote it), format 1 (texts without rotation), and sheets without a
// metadata block, whose texture is named after the sheet. Each lands on the same pixels as
// the format-2 frame.
TEST_F(SpriteFrameCacheTest, OlderFormatsAndSheetsWithoutMetadataPlaceFramesLikeFormat2) {
    // Each pixel gets a colour of its own, so a frame shifted or flipped by a single pixel shows.
    // At 32 × 32 the largest value is 31 × 8 = 248, which still fits a byte.
    auto gradient = [](int x, int y) { return Color4B{uint8_t(x * 8), uint8_t(y * 8), 128, 255}; };
    // The same picture under three names: the sheets without metadata look for bare0.png and
    // bare2.png, and equal textures let all the drawings be compared directly.
    writePng("tiles.png", 32, 32, gradient);
    writePng("bare0.png", 32, 32, gradient);
    writePng("bare2.png", 32, 32, gradient);
    const std::string format0Keys =
        "<key>tile</key><dict><key>x</key><integer>4</integer><key>y</key><integer>6</integer>"
        "<key>width</key><integer>10</integer><key>height</key><integer>8</integer>"
        "<key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>"
        "<key>originalWidth</key><integer>16</integer><key>originalHeight</key><integer>-12</integer></dict>";
    const std::string format1Keys =
        "<key>tile</key><dict><key>frame</key><string>{{4,6},{10,8}}</string><key>offset</key>"
        "<string>{1,-1}</string><key>sourceSize</key><string>{16,12}</string></dict>";
    writeSheet("v2.plist", "tiles.png", frame2("tile", "{{4,6},{10,8}}", false, "{1,-1}", "{16,12}"));
    writeSheet("v0.plist", "tiles.png", format0Keys, 0);
    writeSheet("v1.plist", "tiles.png", format1Keys, 1);
    // No format number is given in these two sheets, so the frame's numbers must be read correctly
    // without one, in the format 0 keys as well as the format 2 ones.
    writeText("bare0.plist", plist("<key>frames</key><dict>" + format0Keys + "</dict>"));
    writeText("bare2.plist", plist("<key>frames</key><dict>" + frame2("tile", "{{4,6},{10,8}}", false, "{1,-1}", "{16,12}") + "</dict>"));

    // Loads one sheet, checks its frame and returns the 40 × 40 pixels around the sprite. The
    // cache is emptied first because each sheet calls its frame "tile", and a leftover would hide
    // a failed load.
    auto drawn = [&](const std::string& sheet) {
        cache().removeAllSpriteFrames();
        EXPECT_TRUE(cache().addSpriteFramesWithFile(sheet));
        SpriteFrame* frame = cache().getSpriteFrameByName("tile");
        // An ASSERT returns without a value and so cannot be used in this lambda; an empty result
        // makes the comparison with the reference fail instead.
        if (!frame) return std::vector<Color4B>();
        EXPECT_EQ(frame->getRectInPixels(), Rect(4, 6, 10, 8));
        EXPECT_EQ(frame->getOffsetInPixels(), Vec2(1, -1));
        EXPECT_EQ(frame->getOriginalSizeInPixels(), Size(16, 12));
        RefPtr<Sprite> sprite = Sprite::createWithSpriteFrame(frame);
        // In points, so the centre is at pixel (200, 200), the middle of the area read from 180 to
        // 219.
        sprite->setPosition(100, 100);
        auto target = render(sprite);
        return target->readPixels(180, 180, 40, 40);
    };
    std::vector<Color4B> reference = drawn("v2.plist");
    ASSERT_FALSE(reference.empty());
    // The untrimmed 16 × 12 frame spans pixels 192 … 207 × 194 … 205 around (200, 200); the
    // trimmed 10 × 8 picture, moved by the offset (1, −1), covers 196 … 205 × 195 … 202 with
    // texture pixel (4, 6) at its top left.
    auto pixel = [&](int x, int y) { return reference[size_t(y - 180) * 40 + size_t(x - 180)]; };
    EXPECT_COLOR(pixel(196, 202), gradient(4, 6));
    // The opposite corner, 9 pixels right and 7 down from texture pixel (4, 6), which is (13, 13).
    EXPECT_COLOR(pixel(205, 195), gradient(13, 13));
    // One pixel left of the picture and, next, one above it: both are inside the untrimmed frame
    // but must show the black background.
    EXPECT_COLOR(pixel(195, 202), (Color4B{0, 0, 0, 255}));
    EXPECT_COLOR(pixel(196, 203), (Color4B{0, 0, 0, 255}));
    for (const char* sheet : {"v0.plist", "v1.plist", "bare0.plist", "bare2.plist"}) {
        SCOPED_TRACE(sheet);
        // Compared without any tolerance over all 1600 pixels, so the background around the
        // picture has to agree too.
        EXPECT_TRUE(drawn(sheet) == reference);
    }
}
