/*
 * Checks that file names found inside fonts, sprite sheets, particle files and animation files are
 * resolved from the folder of the file that holds them and refused when they lead outside the
 * resource root. SetUp() makes the folder pack the root and puts a real picture beside it, so a
 * refusal cannot be mistaken for a missing file. The tests try outside names and expect a log line
 * and no loaded result; those for fonts and sheets then load a name with ".." that stays inside.
 */
#include "RenderTestFixture.h"
#include "engine/base/Log.h"
#include "engine/render/LabelBMFont.h"

using namespace eng;

// Files of the pack name other files; names that leave the pack (".." above the resource root,
// absolute paths) are refused with a log line, even where a file lies at that place.
class PackagedNamesTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        std::filesystem::create_directories(path("pack/fonts"));
        // From here on names given to the engine start at pack, while the write helpers still
        // start at the test's own folder, hence the "pack/" in front of files written into the
        // pack.
        FileUtils::getInstance().setResourceRoot(path("pack"));
        writeSolidPng("secret.png", 64, 64, {255, 0, 0, 255});  // outside the pack
        writeSolidPng("pack/page.png", 64, 64, {255, 255, 255, 255});
    }

    // One step up, a detour through fonts that ends one step up as well, and an absolute path. The
    // second does not begin with "..", so looking at the start of a name is not enough.
    static std::vector<std::string> outsideNames(const std::string& fromRoot) {
        return {"../secret.png", "fonts/../../secret.png", fromRoot};
    }

    void writeFont(const std::string& file, const std::string& page) const {
        writeText("pack/" + file, "common lineHeight=16 base=12 pages=1\npage id=0 file=\"" + page +
                                      "\"\nchar id=65 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=10\n");
    }
};

TEST_F(PackagedNamesTest, FontPagesStayInsideThePack) {
    for (const std::string& page : outsideNames(path("secret.png"))) {
        SCOPED_TRACE(page);
        // The same file name returns with new contents, so the cached configurations must go
        // before create().
        BMFontConfiguration::purgeCachedData();
        writeFont("outside.fnt", page);
        LogCapture log;
        EXPECT_EQ(BMFontConfiguration::create("outside.fnt"), nullptr);
        EXPECT_TRUE(log.contains("outside.fnt"));
        EXPECT_TRUE(log.contains("outside the pack"));
    }
    // From fonts/ one step up is the root itself, so the page is allowed, and its name is kept in
    // shortened form as page.png.
    writeFont("fonts/inside.fnt", "../page.png");
    BMFontConfiguration* inside = BMFontConfiguration::create("fonts/inside.fnt");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->getPageNames(), std::vector<std::string>{"page.png"});
    EXPECT_TRUE(LabelBMFont::create("A", "fonts/inside.fnt")->isVisible());
}

TEST_F(PackagedNamesTest, SheetTexturesStayInsideThePack) {
    for (const std::string& texture : outsideNames(path("secret.png"))) {
        SCOPED_TRACE(texture);
        writeSheet("pack/outside.plist", texture, frame2("outside_frame", "{{0,0},{8,8}}"));
        LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("outside.plist"));
        EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("outside_frame"), nullptr);
        EXPECT_TRUE(log.contains("outside.plist"));
        EXPECT_TRUE(log.contains("outside the pack"));
    }
    writeSheet("pack/fonts/inside.plist", "../page.png", frame2("inside_frame", "{{0,0},{8,8}}"));
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("fonts/inside.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("inside_frame")->getTexture()->getName(), "page.png");
}

TEST_F(PackagedNamesTest, ParticleTexturesStayInsideThePack) {
    for (const std::string& texture : outsideNames(path("secret.png"))) {
        SCOPED_TRACE(texture);
        writeText("pack/outside.plist",
                  plist("<key>maxParticles</key><integer>5</integer><key>particleLifespan</key><real>1</real>"
                        "<key>textureFileName</key><string>" + texture + "</string>"));
        LogCapture log;
        RefPtr<ParticleSystem> system = ParticleSystem::create("outside.plist");
        // Unlike a font, the particle system is still made; it just has no texture.
        EXPECT_EQ(system->getTexture(), nullptr);
        EXPECT_TRUE(log.contains("outside.plist"));
        EXPECT_TRUE(log.contains("outside the pack"));
    }
}

TEST_F(PackagedNamesTest, AnimationSheetsStayInsideThePack) {
    // The frame exists only in this sheet outside the pack. If the sheet is refused, walk has no
    // frame to show and must be absent as well.
    writeSheet("outside-sheet.plist", "secret.png", frame2("outside_frame", "{{0,0},{8,8}}"));
    for (const std::string& sheet : {std::string("../outside-sheet.plist"), path("outside-sheet.plist")}) {
        SCOPED_TRACE(sheet);
        writeText("pack/animation.plist",
                  plist("<key>animations</key><dict><key>walk</key><dict><key>delay</key><real>0.1</real>"
                        "<key>frames</key><array><string>outside_frame</string></array></dict></dict>"
                        "<key>properties</key><dict><key>format</key><integer>1</integer><key>spritesheets</key>"
                        "<array><string>" + sheet + "</string></array></dict>"));
        LogCapture log;
        AnimationCache::getInstance().addAnimationsWithFile("animation.plist");
        EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("outside_frame"), nullptr);
        EXPECT_EQ(AnimationCache::getInstance().getAnimation("walk"), nullptr);
        EXPECT_TRUE(log.contains("outside the pack"));
    }
}
