// The engine reads the generated pack: every sheet with its texture, every animation with all the
// frames it names, every particle system with its texture, every font with its page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/AnimationFrame.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace {

namespace fs = std::filesystem;

// Loads the pack named by NAMAKO_RESOURCES through the engine's own caches. These are shared by
// the whole process, so they are emptied before and after each test; otherwise a sheet loaded by
// one test could hide that another cannot load it.
class PackLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* pack = std::getenv("NAMAKO_RESOURCES");
        ASSERT_NE(pack, nullptr);
        dir = pack;
        // One known sheet stands for the whole pack, so an empty or wrong folder stops here with a
        // clear message.
        ASSERT_TRUE(fs::exists(dir + "/UI_UISheet.plist")) << "no generated pack in " << dir;
        // The reset comes first, because the thread and scale set below belong to the new
        // director.
        eng::Director::reset();
        eng::Director::getInstance().setMainThread();
        // Set before anything is loaded, since the tests compare sizes in points, not pixels.
        eng::Director::getInstance().setContentScaleFactor(2);
        eng::FileUtils::getInstance().setResourceRoot(dir);
        clear();
    }
    void TearDown() override {
        clear();
        eng::Director::reset();
    }
    // Empties the caches for textures, frames, animations and font configurations, so that the
    // next load has to read its files.
    static void clear() {
        eng::TextureCache::getInstance().removeAllTextures();
        eng::SpriteFrameCache::getInstance().removeAllSpriteFrames();
        eng::AnimationCache::getInstance().removeAllAnimations();
        eng::BMFontConfiguration::purgeCachedData();
    }
    std::string dir;
};

TEST_F(PackLoadTest, SheetsAndAnimationsLoadWithEveryFrame) {
    auto& frames = eng::SpriteFrameCache::getInstance();
    // The check is non-fatal, so one run names every sheet that fails to load.
    for (const char* sheet : {"UI_UISheet.plist", "UI_ch_UISheet.plist", "Namako_NamakoSheet.plist", "Char_CharSheet.plist"})
        EXPECT_TRUE(frames.addSpriteFramesWithFile(sheet)) << sheet;
    // Frame sizes in points: a navigation tab is a fifth of the 320-point width.
    for (const char* name : {"navi_01_on", "navi_05_off"}) {
        eng::SpriteFrame* tab = frames.getSpriteFrameByName(name);
        ASSERT_NE(tab, nullptr) << name;
        // Five tabs must fill the width exactly, which makes each 64 points wide.
        EXPECT_FLOAT_EQ(tab->getOriginalSize().width * 5, 320) << name;
    }
    // The ikemen's eye and mouth frames are about 90 × 24 and 36 × 18 points.
    eng::SpriteFrame* eyes = frames.getSpriteFrameByName("C_001_001_002");
    eng::SpriteFrame* mouth = frames.getSpriteFrameByName("C_001_002_004");
    // Fatal, because both pointers are used in the next lines.
    ASSERT_TRUE(eyes && mouth);
    EXPECT_FLOAT_EQ(eyes->getOriginalSize().width, 90);
    EXPECT_FLOAT_EQ(mouth->getOriginalSize().height, 18);
    int animations = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string file = entry.path().filename().string();
        // The folder also holds sheets, fonts and sounds; only names that start with "frame_" and
        // end in ".plist" are animations.
        if (file.rfind("frame_", 0) != 0 || entry.path().extension() != ".plist") continue;
        ++animations;
        ASSERT_TRUE(eng::AnimationCache::getInstance().addAnimationsWithFile(file)) << file;
        // Drops the six characters of ".plist": "frame_eye_1.plist" holds the animation
        // "frame_eye_1".
        std::string name = file.substr(0, file.size() - 6);
        eng::Animation* animation = eng::AnimationCache::getInstance().getAnimation(name);
        ASSERT_NE(animation, nullptr) << name;
        // A blink has five frames; the other animations, the mouths, have four.
        size_t expected = name.rfind("frame_eye_", 0) == 0 ? 5u : 4u;
        EXPECT_EQ(animation->getFrames().size(), expected) << name << " lost frames";
        for (const auto& frame : animation->getFrames()) EXPECT_NE(frame->getSpriteFrame(), nullptr) << name;
    }
    // Keeps the test from passing when the loop finds few or no animation files.
    EXPECT_GE(animations, 8);
}

TEST_F(PackLoadTest, ParticleSystemsAndFontsLoad) {
    for (const char* particle : {"Broken.plist", "Explosion.plist", "Love.plist", "warp.plist", "light.plist", "Item.plist"}) {
        eng::RefPtr<eng::ParticleSystem> system = eng::ParticleSystem::create(particle);
        // Fatal, since the checks below use the system.
        ASSERT_TRUE(system) << particle;
        EXPECT_NE(system->getTexture(), nullptr) << particle;
        EXPECT_GT(system->getTotalParticles(), 0u) << particle;
    }
    for (const char* font : {"FontGame.fnt", "FontGameCH.fnt", "FontBlue.fnt", "FontPink.fnt", "FontRed.fnt",
                             "FontWhite.fnt", "FontWhitePink.fnt", "FontTimeBlue.fnt", "FontTimePink.fnt", "FontHost.fnt"}) {
        eng::BMFontConfiguration* config = eng::BMFontConfiguration::create(font);
        ASSERT_NE(config, nullptr) << font;
        // The page name in the font file is taken relative to the pack folder.
        EXPECT_TRUE(fs::exists(dir + "/" + config->getAtlasName())) << font;
        // Samples both ends of the digits, the percent sign and a letter, which every font should
        // hold whatever its own list adds.
        for (char32_t cp : {U'0', U'9', U'%', U'A'}) EXPECT_NE(config->getGlyph(cp), nullptr) << font;
    }
}

}  // namespace
