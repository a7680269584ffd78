/*
 * Loads sheets, animations and particle settings from binary property lists through the engine's
 * caches and compares the results with the XML forms or with known values. Each test starts from
 * fixture files copied into its own folder next to a plain white sheet picture, and reads the
 * loaded objects back by name.
 */
#include "RenderTestFixture.h"
#include "engine/render/Animation.h"

using namespace eng;

// Sheets, animations and particle files given as binary property lists (fixtures written by a
// resource compiler from the XML lists beside them) load as their XML forms do.
class BinaryListFilesTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        writeSolidPng("sheet.png", 64, 64, {255, 255, 255, 255});
        for (const char* name : {"sheet", "animation", "particle"})
            for (const char* form : {".binary.plist", ".xml.plist"}) {
                // Three names in two forms make six files, such as sheet.binary.plist and
                // sheet.xml.plist.
                std::string file = std::string(name) + form;
                std::filesystem::copy_file(std::string(RENDER_FIXTURES) + "/" + file, path(file));
            }
    }

    // Copies of a frame's values, which stay usable after the cache drops the frame; the defaulted
    // comparison checks all four at once.
    struct FrameFacts {
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size originalSize;
        bool operator==(const FrameFacts&) const = default;
    };
    // A missing frame is recorded as a failure here, since two missing frames would give equal
    // empty facts.
    static FrameFacts facts(const std::string& name) {
        SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
        EXPECT_NE(frame, nullptr) << name;
        if (!frame) return {};
        return {frame->getRectInPixels(), frame->isRotated(), frame->getOffsetInPixels(), frame->getOriginalSizeInPixels()};
    }
};

TEST_F(BinaryListFilesTest, SheetsLoadAsTheirXmlForm) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.xml.plist"));
    FrameFacts plainXml = facts("plain"), turnedXml = facts("turned");
    // Both forms define the same frame names, so without clearing, the XML frames could answer for
    // the binary ones.
    cache.removeAllSpriteFrames();

    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheet.binary.plist"));
    EXPECT_EQ(facts("plain"), plainXml);
    EXPECT_EQ(facts("turned"), turnedXml);
    // Fixed values as well, as the two forms could agree and both be wrong.
    EXPECT_EQ(facts("turned"), (FrameFacts{Rect(8, 0, 20, 10), true, Vec2(1, -1), Size(22, 12)}));
    EXPECT_EQ(cache.getSpriteFrameByName("plain_alias"), cache.getSpriteFrameByName("plain"));
    EXPECT_EQ(cache.getSpriteFrameByName("plain")->getTexture()->getName(), "sheet.png");
}

TEST_F(BinaryListFilesTest, AnimationsLoadTheirBinarySheetAndFrames) {
    ASSERT_TRUE(AnimationCache::getInstance().addAnimationsWithFile("animation.binary.plist"));
    Animation* blink = AnimationCache::getInstance().getAnimation("blink");
    ASSERT_NE(blink, nullptr);
    ASSERT_EQ(blink->getFrames().size(), 2u);
    EXPECT_EQ(blink->getFrames()[1]->getSpriteFrame(), SpriteFrameCache::getInstance().getSpriteFrameByName("turned"));
    EXPECT_FLOAT_EQ(blink->getDelayPerUnit(), 0.1f);
    // At 0.1 a unit, 0.3 means the two frames last three units together.
    EXPECT_FLOAT_EQ(blink->getDuration(), 0.3f);
    EXPECT_EQ(blink->getLoops(), 2u);
    EXPECT_TRUE(blink->getRestoreOriginalFrame());
}

TEST_F(BinaryListFilesTest, ParticleFilesLoadAsTheirXmlForm) {
    RefPtr<ParticleSystem> xml = ParticleSystem::create("particle.xml.plist");
    RefPtr<ParticleSystem> binary = ParticleSystem::create("particle.binary.plist");
    ASSERT_NE(binary->getTexture(), nullptr);
    // The same texture object, not just an equal picture, serves both systems.
    EXPECT_EQ(binary->getTexture(), xml->getTexture());
    EXPECT_EQ(binary->getTotalParticles(), 40u);
    EXPECT_EQ(binary->getTotalParticles(), xml->getTotalParticles());
    EXPECT_FLOAT_EQ(binary->getEmissionRate(), 80);
    EXPECT_FLOAT_EQ(binary->getLife(), xml->getLife());
    EXPECT_EQ(binary->getGravity(), Vec2(0, -100));
    EXPECT_EQ(binary->getBlendFunc(), BlendFunc::additive());
    // At 80 particles a second, 0.1 seconds is time for about 8, well under the limit of 40.
    binary->update(0.1f);
    EXPECT_GT(binary->getParticleCount(), 0u);
}
