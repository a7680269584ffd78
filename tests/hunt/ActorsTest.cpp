/*
 * Checks the two things that stand on the hunting field, namako and stones, without the screen
 * around them. The fixture loads the sprite sheet and runs a scene with one batch, and each test
 * puts actors into that batch. The tests then look at the sprites that appear there: their place,
 * opacity, ownership and overlap.
 */
#include <gtest/gtest.h>

#include "HuntFixture.h"
#include "SequenceRandomSource.h"
#include "core/GSUtil.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "hunt/Namako.h"
#include "hunt/Stone.h"

namespace {

class ActorsTest : public HuntFixture {
protected:
    void SetUp() override {
        HuntFixture::SetUp();
        // A skip inside HuntFixture::SetUp returns from that function only, so without this check
        // the setup would go on to load the sheet.
        if (IsSkipped()) return;
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Namako_NamakoSheet.plist");
        scene = eng::Scene::create();
        batch = eng::SpriteBatchNode::create("Namako_NamakoSheet.png");
        scene->addChild(batch);
        start(scene);
    }

    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<eng::SpriteBatchNode> batch;
};

TEST_F(ActorsTest, AStandingNamakoIsCatchableAtOnceAndAJumpingOneOnlyWhenItHasLanded) {
    struct Case {
        int kind;
        const char* frame;
    };
    // The frame name is the kind added to 100, so kind 7 shows Nk107. Kinds 0 and 31 lie at the
    // two ends of the list.
    for (const Case c : {Case{0, "Nk100"}, Case{7, "Nk107"}, Case{12, "Nk112"}, Case{31, "Nk131"}}) {
        eng::RefPtr<Namako> standing = Namako::create();
        EXPECT_FALSE(standing->getTouchFlg());
        EXPECT_EQ(standing->getNamakoSpr(), nullptr);
        // Without a start point the namako stands at a spot of its own, begins transparent and can
        // be caught at once.
        standing->initNamako(batch, c.kind);
        eng::Sprite* sprite = standing->getNamakoSpr();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getShownName(), c.frame);
        EXPECT_TRUE(standing->getTouchFlg());
        EXPECT_EQ(standing->getNamakoID(), c.kind);
        EXPECT_EQ(sprite->getUserObject(), standing.get());
        EXPECT_FLOAT_EQ(sprite->getScale(), 0.5f);
        EXPECT_EQ(sprite->getOpacity(), 0);
        EXPECT_EQ(sprite->getPosition(), eng::Vec2(standing->getLastPX(), standing->getLastPY()));
        // Inside the field: a quarter of the content width from the sides, from 200 up to 95 % of
        // the height less half the content height.
        const eng::Size& size = sprite->getContentSize();
        EXPECT_GE(sprite->getPositionX(), static_cast<int>(size.width * 0.25f));
        EXPECT_LE(sprite->getPositionX(), static_cast<int>(320 - size.width * 0.25f));
        EXPECT_GE(sprite->getPositionY(), 200);
        EXPECT_LE(sprite->getPositionY(), static_cast<int>(480 * 0.95f - size.height * 0.5f));
    }

    eng::RefPtr<Namako> jumping = Namako::create();
    // With a start point the sprite begins there at full opacity and jumps; its record refuses a
    // catch until it has landed.
    jumping->initNamako(batch, 3, eng::Vec2(100, 300));
    eng::Sprite* sprite = jumping->getNamakoSpr();
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(100, 300));
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_FALSE(jumping->getTouchFlg());
    advance(0.45f);
    EXPECT_FALSE(jumping->getTouchFlg());
    // The two checks put the landing between 0.45 s and 0.55 s after the start.
    advance(0.1f);
    EXPECT_TRUE(jumping->getTouchFlg());
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(jumping->getLastPX(), jumping->getLastPY()));
}

TEST_F(ActorsTest, TheSpriteOwnsItsRecordAndTheRecordDoesNotOwnItsSprite) {
    eng::RefPtr<Namako> namako = Namako::create();
    namako->initNamako(batch, 5);
    eng::Sprite* sprite = namako->getNamakoSpr();
    // The batch alone holds the sprite; the sprite and this test hold the record.
    EXPECT_EQ(sprite->getReferenceCount(), 1u);
    EXPECT_EQ(namako->getReferenceCount(), 2u);
    // The batch held the only reference, so the sprite dies here and lets go of the record, whose
    // count falls from 2 to 1. The sprite pointer must not be used after this line.
    sprite->removeFromParent();
    EXPECT_EQ(namako->getReferenceCount(), 1u);
}

TEST_F(ActorsTest, StonesAvoidEachOtherAndAFullFieldStillTakesAStoneAfterTheLastRedraw) {
    // Each Stone handle is a temporary that is gone at the end of the statement; the batch keeps
    // the six sprites.
    for (int i = 0; i < 6; ++i) Stone::create()->initStone(batch);
    ASSERT_EQ(batch->getChildrenCount(), 6u);
    for (size_t i = 0; i < batch->getChildrenCount(); ++i) {
        eng::Node* stone = batch->getChildren()[i];
        EXPECT_FLOAT_EQ(stone->getScale(), 0.6f);
        EXPECT_EQ(stone->getOpacity(), 0);
        EXPECT_EQ(stone->getShownName().rfind("stone", 0), 0u) << stone->getShownName();
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(Stone::drawnRect(stone).intersectsRect(Stone::drawnRect(batch->getChildren()[j])))
                << i << " overlaps " << j;
        }
    }

    // Every draw gives the same spot, so the stone overlaps the one there whatever is drawn.
    auto same = std::make_unique<SequenceRandomSource>(std::vector<uint32_t>{0x80000000u});
    // The plain pointer is taken before the move, because the unique pointer is empty afterwards.
    // It is good only as long as GSUtil keeps this source.
    SequenceRandomSource* draws = same.get();
    GSUtil::setRandomSource(std::move(same));
    eng::RefPtr<eng::SpriteBatchNode> full = eng::SpriteBatchNode::create("Namako_NamakoSheet.png");
    scene->addChild(full);
    eng::RefPtr<Stone> first = Stone::create();
    first->initStone(full);
    EXPECT_EQ(draws->draws(), 3u);  // the picture and one spot: an empty batch needs no test
    eng::RefPtr<Stone> second = Stone::create();
    second->initStone(full);
    // The first stone took 3 draws. The second takes 3 for its picture and first spot, then 2 for
    // each redraw, and is placed even though the last spot still overlaps.
    EXPECT_EQ(draws->draws(), 3u + 3u + 2u * Stone::kMaxRedraws);
    EXPECT_EQ(full->getChildrenCount(), 2u);
    EXPECT_EQ(second->getStoneSpr()->getPosition(), first->getStoneSpr()->getPosition());
}

}  // namespace
