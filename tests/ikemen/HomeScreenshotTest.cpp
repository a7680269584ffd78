/*
 * Draws the home screen and the help pages off screen, saves them as PNG files and measures the
 * result, once for each language. Positions are checked in two ways: worldRect gives a node's
 * frame in the 320 x 480 points of the scene, while drawnArea finds the window pixels a node
 * really changes. There are two pixels to a point, so frames have to be doubled before the two are
 * compared. Each test brings the room to a chosen state with a fixed body draw where the picture
 * depends on it, takes the picture and then runs the matching checks.
 */
#include <algorithm>
#include <filesystem>

#include "HomeFixture.h"
#include "SequenceRandomSource.h"
#include "TextContrast.h"
#include "core/GameSettings.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/scene/Director.h"
#include "story/HelpLayer.h"
#include "story/HelpSubLayer.h"
#include "zukan/ZukanSwipeLayer.h"

// The room and the help pages drawn from the asset pack into build/screenshots/, in Japanese and
// in Chinese, with the checks a look at them makes: the labels of the top left stand clear of the
// icons and of each other, the line stays inside its box, the wings cover the room when closed.
namespace {

// Converts two opposite corners and sorts them, because a mirrored node turns them round: corners
// at x 200 and 100 still give a rectangle from 100 with width 100. It bounds scaled and mirrored
// nodes, not rotated ones.
eng::Rect worldRect(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(0, 0));
    eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Frames that merely touch do not overlap: one ending at x 100 and one beginning at 100 give
// false.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

// Shared edges count as inside, so a picture that fills the window exactly passes.
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

struct PixelBox {
    // The box starts inside out, with left far above right, so that the first add sets all four
    // sides and an untouched box is recognised as empty.
    int left = 1 << 30, bottom = 1 << 30, right = -1, top = -1;
    bool empty() const { return right < left; }
    void add(int x, int y) {
        left = std::min(left, x), right = std::max(right, x);
        bottom = std::min(bottom, y), top = std::max(top, y);
    }
    // The sides are pixel numbers that belong to the box, hence <= here: a box ending at column 10
    // meets one that begins at column 10. An empty box meets nothing.
    bool intersects(const PixelBox& o) const {
        return !empty() && !o.empty() && left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top;
    }
};

class HomeScreenshotTest : public HomeFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter picks the language, true for Chinese, and returns as the ending of the file
    // name.
    HomeScreenshotTest() : HomeFixture(GetParam() ? eng::LanguageType::Chinese : eng::LanguageType::Japanese) {}

    void shoot(const std::string& name) {
        std::filesystem::create_directories(HOME_SCREENSHOT_DIR);
        // The name "door_closed" gives home_door_closed_ja.png or home_door_closed_zh.png, so the
        // two languages do not overwrite each other.
        const std::string path =
            std::string(HOME_SCREENSHOT_DIR) + "/home_" + name + (GetParam() ? "_zh" : "_ja") + ".png";
        eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create();
        target->drawRunningScene();
        ASSERT_TRUE(target->saveToFileAtPath(path, eng::ImageFormat::PNG)) << path;
    }

    // The room picture fills the window and has no pure black in it: black pixels are pixels
    // left undrawn (the target starts black).
    static void expectEveryPixelDrawn() {
        eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create();
        target->drawRunningScene();
        std::vector<eng::Color4B> pixels = target->readPixels(0, 0, target->getPixelsWide(), target->getPixelsHigh());
        size_t undrawn = std::count_if(pixels.begin(), pixels.end(),
                                       [](const eng::Color4B& p) { return p.r == 0 && p.g == 0 && p.b == 0; });
        EXPECT_EQ(undrawn, 0u) << "pixels of the room left undrawn";
    }

    // The pixels a node draws: the scene drawn with and without it (window pixels).
    static PixelBox drawnArea(eng::Node* node) {
        eng::RefPtr<eng::RenderTexture> with = eng::RenderTexture::create();
        with->drawRunningScene();
        // Both pictures are taken without a step of the clock between them, so nothing but this
        // node can differ. Transparent margins and parts hidden behind other nodes do not count.
        // The node is left visible at the end, so it should be visible on entry.
        node->setVisible(false);
        eng::RefPtr<eng::RenderTexture> without = eng::RenderTexture::create();
        without->drawRunningScene();
        node->setVisible(true);
        std::vector<eng::Color4B> a = with->readPixels(0, 0, with->getPixelsWide(), with->getPixelsHigh());
        std::vector<eng::Color4B> b = without->readPixels(0, 0, with->getPixelsWide(), with->getPixelsHigh());
        PixelBox box;
        for (int y = 0; y < with->getPixelsHigh(); ++y)
            for (int x = 0; x < with->getPixelsWide(); ++x)
                if (!(a[size_t(y) * with->getPixelsWide() + x] == b[size_t(y) * with->getPixelsWide() + x])) box.add(x, y);
        return box;
    }

    // What the love display and the reward counter draw stands clear of each other and inside
    // the window.
    void expectTopLeftClear(HomeLayer* room) {
        // The order matters: the indexes 4 and 5 further down pick out the point icon and its
        // number.
        const std::vector<std::pair<const char*, eng::Node*>> parts = {
            {"heart", room->getHeartIcon()},          {"love word", room->getLoveWordLabel()},
            {"percent", room->getPercentLabel()},     {"love value", room->getLoveValueLabel()},
            {"point icon", room->getPointLabel()},    {"points", room->getHoubiLabel()}};
        std::vector<PixelBox> drawn;
        for (const auto& [name, node] : parts) {
            drawn.push_back(drawnArea(node));
            EXPECT_FALSE(drawn.back().empty()) << name << " draws nothing";
            // Rows count upwards from 0, and 480 points make 960 rows, so 959 is the topmost. A
            // part that draws there may be cut off by the edge.
            EXPECT_LT(drawn.back().top, 959) << name << " reaches the top edge";
        }
        // The points are written in their icon's pill; everything else stands apart.
        const size_t icon = 4, points = 5;
        for (size_t i = 0; i < parts.size(); ++i) {
            for (size_t j = i + 1; j < parts.size(); ++j) {
                if (i == icon && j == points) continue;
                EXPECT_FALSE(drawn[i].intersects(drawn[j])) << parts[i].first << " overlaps " << parts[j].first;
            }
        }
    }

    void expectLineInsideTheBox(HomeLayer* room) {
        LabelAttributedBMFont* font = room->getSerifu()->getFont();
        const eng::Rect box = worldRect(room->getSerifuSpr());
        for (size_t i = 0; i < font->getCharacterCount(); ++i) {
            // Characters that are not showing cannot stick out of the box and are skipped.
            if (!font->getCharacterSprite(i)->isVisible()) continue;
            EXPECT_TRUE(inside(worldRect(font->getCharacterSprite(i)), box)) << "character " << i;
        }
    }
};

TEST_P(HomeScreenshotTest, TheDoorTheConversationAndTheButtons) {
    returningPlayer(75, 12345);
    // Love 75 lies in the second band, so the body is drawn from 1 to 2; fixing it at 1 keeps the
    // picture the same on each run.
    useDraws({SequenceRandomSource::rawFor(1, 1, 2)});
    HomeLayer* room = openHome();
    harness.advance(0.5f);
    shoot("door_closed");
    expectEveryPixelDrawn();
    const eng::Rect left = worldRect(room->getDoorSprL()), right = worldRect(room->getDoorSprR());
    // The left wing has to reach the left edge, the right wing the right edge at 320, and the two
    // must meet or overlap in the middle.
    EXPECT_LE(left.getMinX(), 0);
    EXPECT_GE(left.getMaxX(), right.getMinX());
    EXPECT_GE(right.getMaxX(), 320);

    tapRoom();
    harness.advance(0.6f);
    shoot("door_turning");
    ASSERT_NO_FATAL_FAILURE(openDoorAndReadFirstLine());
    harness.advance(0.2f);
    // The mark blinks, so the picture waits for a frame in which it can be seen.
    ASSERT_TRUE(stepUntil([&] { return room->getSerifu()->getNextMark()->isVisible(); }, 1));
    shoot("next_mark");
    expectLineInsideTheBox(room);

    ASSERT_NO_FATAL_FAILURE(readSecondLine());
    shoot("buttons");
    expectEveryPixelDrawn();
    expectLineInsideTheBox(room);
    expectTopLeftClear(room);
    const eng::Rect box = worldRect(room->getSerifuSpr());
    for (eng::Node* button : {static_cast<eng::Node*>(room->getPresentBtn()), static_cast<eng::Node*>(room->getBtnLove())}) {
        // Heights grow upwards, so the lower edge of a button must lie above the top of the box,
        // with one point of tolerance.
        EXPECT_GE(worldRect(button).getMinY(), box.getMaxY() - 1) << "a button covers the speech box";
        EXPECT_LE(worldRect(button).getMaxX(), 320);
    }
    EXPECT_FALSE(overlap(worldRect(room->getPresentBtn()), worldRect(room->getBtnLove())));
}

TEST_P(HomeScreenshotTest, ThePinkMaximumLookAt120) {
    returningPlayer(120, 987654);
    useDraws({SequenceRandomSource::rawFor(2, 1, 3)});
    // An open door puts the room on view at once, without playing the opening first.
    GameSettings::sharedSettings()->setDoorOpenFlg(true);
    HomeLayer* room = openHome();
    harness.advance(1.5f);
    shoot("love_120");
    expectTopLeftClear(room);
}

TEST_P(HomeScreenshotTest, EachBodyTypeInItsRoom) {
    for (int body = 1; body <= 3; ++body) {
        // Each pass needs a room of its own, because the body is chosen when the room is built;
        // the settings and the draw are therefore set again as well.
        restartDirector();
        returningPlayer(100);
        GameSettings::sharedSettings()->setDoorOpenFlg(true);
        // Love 100 lies in the band that draws from 1 to 3, so all three bodies can be asked for.
        useDraws({SequenceRandomSource::rawFor(body, 1, 3)});
        HomeLayer* room = openHome();
        // Checked before the picture is taken, so that no file is saved under the number of
        // another body.
        ASSERT_EQ(GameSettings::sharedSettings()->getBodyTypeNo(), body);
        harness.advance(2.5f);
        shoot("body" + std::to_string(body));
        expectEveryPixelDrawn();
        EXPECT_TRUE(inside(worldRect(room->getIkemenSpr()->getFaceSpr()), eng::Rect(0, 0, 320, 480)));
    }
}

// With the encyclopedia open the point icon and its counter are raised over the darkened room
// and the page: they stay clear of each other and above the page's cards.
TEST_P(HomeScreenshotTest, TheRaisedPointDisplayStandsAboveTheEncyclopediasCards) {
    returningPlayer(40, 2500);
    ASSERT_NO_FATAL_FAILURE(writeCaught({{0, "12"}, {1, "3"}, {3, "40"}}));
    HomeLayer* room = openHome();
    ASSERT_NO_FATAL_FAILURE(openDoorAndReadFirstLine());
    ASSERT_NO_FATAL_FAILURE(readSecondLine());
    tapNode(room->getPresentBtn());
    harness.advance(1.0f);
    ASSERT_NE(ZukanSwipeLayer::sharedScene(), nullptr);
    shoot("zukan_open");

    PixelBox cards;
    // findNode serves as a walk over the tree here: the callback returns false even for a ring it
    // has added, so the search goes on to the next node.
    harness.findNode([&](eng::Node* node) {
        if (node->getShownName() != "zukan_btn_naamko_on") return false;
        const eng::Rect ring = worldRect(node);
        if (ring.getMinX() < 0 || ring.getMaxX() > 320) return false;  // a page off to the side
        // Rings are measured in points and drawnArea in window pixels, so the corners are doubled:
        // a ring at x 40 starts at pixel 80.
        cards.add(int(ring.getMinX() * 2), int(ring.getMinY() * 2));
        cards.add(int(ring.getMaxX() * 2), int(ring.getMaxY() * 2));
        return false;
    });
    ASSERT_FALSE(cards.empty()) << "the rings framing the shown page's cards";
    const PixelBox icon = drawnArea(room->getPointLabel()), counter = drawnArea(room->getHoubiLabel());
    EXPECT_FALSE(icon.intersects(cards)) << "the point icon covers a card";
    EXPECT_FALSE(counter.empty()) << "the counter shows over the page";
    EXPECT_FALSE(counter.intersects(cards)) << "the counter covers a card";
}

// The reward counter is written in the number field of its pill (x 31 … 114, y 2 … 18.5 of the
// 118 × 32 picture from its lower left), dark on light, at every number the game can hold and
// whoever sets it (the encyclopedia runs it up).
TEST_P(HomeScreenshotTest, TheRewardCounterSitsReadableInItsPill) {
    // The smallest number, one in the middle and the largest that a player can hold.
    for (int points : {0, 12345, 9999999}) {
        SCOPED_TRACE(points);
        returningPlayer(40, points);
        HomeLayer* room = openHome();
        ASSERT_NO_FATAL_FAILURE(openDoorAndReadFirstLine());
        eng::LabelBMFont* counter = room->getHoubiLabel();
        const eng::Rect pill = worldRect(room->getPointLabel());
        // Width and height follow from the measures above: 114 - 31 = 83 and 18.5 - 2 = 16.5.
        const eng::Rect field(pill.getMinX() + 31, pill.getMinY() + 2, 83, 16.5f);
        // The widest number is tried at each amount, since the encyclopedia may write it later.
        // The list holds copies, so setString cannot change the text being checked.
        for (const std::string& text : {counter->getString(), std::string("9,999,999")}) {
            counter->setString(text);
            const eng::Rect shown = worldRect(counter);
            EXPECT_GE(shown.getMinX(), field.getMinX()) << text;
            EXPECT_LE(shown.getMaxX(), field.getMaxX()) << text;
            EXPECT_NEAR(shown.getMidY(), field.getMidY(), 1.5f) << text;
            EXPECT_GE(shown.size.height, 14) << text << " stays readable";
            EXPECT_GE(TextContrast::of(counter), 4.5) << text;
        }
        if (points == 12345) shoot("points");
    }
}

TEST_P(HomeScreenshotTest, EachHelpPage) {
    harness.runWithScene(HelpLayer::scene());
    harness.step();
    HelpLayer* help = HelpLayer::sharedScene();
    for (int page = 0; page < HelpLayer::kPageCount; ++page) {
        // The first page is there from the start; the others are reached with the next button and
        // a pause for the page to turn.
        if (page > 0) {
            tapNode(help->getNextButton());
            harness.advance(0.3f);
        }
        shoot("help" + std::to_string(page + 1));
        expectEveryPixelDrawn();  // the page lies over the room, not over black
        const eng::Rect picture = worldRect(
            static_cast<HelpSubLayer*>(help->getPagedLayer()->getPages()[page].get())->getPictureSpr());
        EXPECT_TRUE(inside(picture, eng::Rect(0, 0, 320, 480)));
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HomeScreenshotTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Chinese" : "Japanese"; });

}  // namespace
