/*
 * Draws the overlay into a Renderer that serves as a recorder and inspects the vertices and
 * batches, so no window is needed. Host calls open prompts, notices, the banner or the video; the
 * overlay draws the host's state and turns presses into answers, which show up in the host and in
 * GameSettings. The fixture tests cover presses and the back key, while the two text tests use
 * generated fonts and compare drawn glyphs with the expected text. Coordinates are points with y
 * growing upward in a 320 by 480 window.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "DesktopHost.h"
#include "DesktopStore.h"
#include "GameTestEnvironment.h"
#include "HostOverlay.h"
#include "HostPromptTexts.h"
#include "core/GameSettings.h"
#include "core/TweetSerifuDM.h"
#include "core/UtilCom.h"
#include "core/VoiceDM.h"
#include "engine/base/Log.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Director.h"
#include "zukan/VoiceEventLayer.h"

namespace {

// UtilCom keeps a pointer to the fixture's host, so TearDown must put the environment's host back
// before the members are destroyed. Members are built in order: host needs the environment's
// folder and overlay needs host.
class HostOverlayTest : public testing::Test {
protected:
    void SetUp() override { UtilCom::setHost(&host); }
    void TearDown() override { UtilCom::setHost(&environment.host()); }

    // How many of the solid rectangles drawn cover the point.
    size_t rectsCovering(const eng::Renderer& renderer, eng::Vec2 point) const {
        size_t count = 0;
        const std::vector<eng::Vertex>& v = renderer.vertices();
        // Four vertices make a quad, of which the first and fourth are opposite corners: (0, 0)
        // and (320, 50) give a rectangle of 320 by 50.
        for (size_t i = 0; i + 3 < v.size(); i += 4) {
            eng::Rect r(v[i].position, eng::Size(v[i + 3].position.x - v[i].position.x,
                                                 v[i + 3].position.y - v[i].position.y));
            if (r.containsPoint(point)) ++count;
        }
        return count;
    }
    static eng::Vec2 centerOf(const eng::Rect& r) { return {r.getMidX(), r.getMidY()}; }

    GameTestEnvironment environment;
    DesktopHost host{environment.writableDir(), false, true};
    HostOverlay overlay{host, eng::LanguageType::Japanese};
};

}  // namespace

TEST_F(HostOverlayTest, TheBannerCoversTheBottomFiftyPoints) {
    eng::Renderer empty;
    empty.beginFrame();
    overlay.draw(empty);
    // With no banner and no prompt the overlay draws nothing and lets presses through to the game.
    EXPECT_TRUE(empty.vertices().empty());
    EXPECT_FALSE(overlay.press({160, 20}));

    host.dispAdFooter(true);
    eng::Renderer renderer;
    renderer.beginFrame();
    overlay.draw(renderer);
    EXPECT_GT(rectsCovering(renderer, {1, 1}), 0u);
    EXPECT_GT(rectsCovering(renderer, {319, 49}), 0u);
    // One point above the banner's 50, so this fixes its upper edge.
    EXPECT_EQ(rectsCovering(renderer, {160, 51}), 0u);
    EXPECT_TRUE(overlay.press({160, 20})) << "the banner takes its own presses";
    EXPECT_FALSE(overlay.press({160, 60}));
}

TEST_F(HostOverlayTest, ButtonsAnswerTheFrontPrompt) {
    GameSettings* settings = GameSettings::sharedSettings();
    host.showReview();
    EXPECT_NE(overlay.caption().find("レビュー"), std::string::npos);
    EXPECT_TRUE(overlay.press({5, 470})) << "modal: presses outside the box are taken too";
    // The press outside was swallowed without answering, so the review prompt still stands.
    ASSERT_NE(host.currentPrompt(), nullptr);
    EXPECT_TRUE(overlay.press(centerOf(HostOverlay::rightButton())));
    EXPECT_EQ(host.currentPrompt(), nullptr);
    EXPECT_TRUE(settings->getReviewFlg());
    EXPECT_TRUE(settings->getDialogDoneFlg());
    EXPECT_EQ(overlay.caption(), "");

    host.showExitAD();
    eng::Renderer renderer;
    renderer.beginFrame();
    overlay.draw(renderer);
    EXPECT_GE(rectsCovering(renderer, centerOf(HostOverlay::leftButton())), 3u) << "dim, box, button";
    EXPECT_TRUE(overlay.press(centerOf(HostOverlay::leftButton())));
    EXPECT_EQ(host.currentPrompt(), nullptr);
    // The left button declines the exit prompt, so the game must go on.
    EXPECT_FALSE(eng::Director::getInstance().isEnded());

    host.showAdPop();
    // The review answer above left this flag set; clearing it lets the last check show that the
    // close button sets it.
    settings->setDialogDoneFlg(false);
    overlay.press(centerOf(HostOverlay::rightButton()));
    EXPECT_NE(host.currentPrompt(), nullptr) << "the advertisement has one close button";
    overlay.press(centerOf(HostOverlay::closeButton()));
    EXPECT_EQ(host.currentPrompt(), nullptr);
    EXPECT_TRUE(settings->getDialogDoneFlg());
}

TEST_F(HostOverlayTest, BackClosesThePromptAndAnyPressCancelsTheVideo) {
    // False means there was nothing to close, so the caller can tell an unused back key from a
    // used one.
    EXPECT_FALSE(overlay.back());
    host.showExitAD();
    EXPECT_TRUE(overlay.back());
    EXPECT_EQ(host.currentPrompt(), nullptr);
    EXPECT_FALSE(eng::Director::getInstance().isEnded());

    host.movieAdPlay();
    EXPECT_NE(overlay.caption().find("動画広告"), std::string::npos);
    EXPECT_TRUE(overlay.press({300, 400}));
    EXPECT_EQ(host.currentPrompt(), nullptr);
}

namespace {

// A quad is two triangles, hence six indices: a textured batch of 18 indices counts as 3. Batches
// without a texture are plain rectangles and are skipped.
size_t texturedQuads(const eng::Renderer& renderer) {
    size_t count = 0;
    for (const eng::DrawBatch& batch : renderer.batches())
        if (batch.texture) count += batch.indexCount / 6;
    return count;
}

// Counts code points by skipping UTF-8 continuation bytes, which have the form 10xxxxxx. "¥120" is
// five bytes, but the second byte of ¥ is skipped, giving 4.
size_t charactersOf(const std::string& utf8) {
    size_t count = 0;
    for (unsigned char byte : utf8)
        if ((byte & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

// Every text the overlay shows, in both languages and with every store price, is drawn with
// glyphs of the generated host font: one textured quad a character, none missing (the counts
// differ between the languages, so the overlay follows its language).
TEST(HostOverlayTextTest, EveryPromptIsLabelledInTheGamesLanguage) {
    GameTestEnvironment::Options options;
    options.useGeneratedResources = true;
    GameTestEnvironment environment(options);
    DesktopHost host(environment.writableDir(), false, true);
    eng::Director::getInstance().setContentScaleFactor(2);
    struct Case {
        std::function<void()> open;
        HostPrompt::Kind kind;
        std::string price;
    };
    std::vector<Case> cases = {{[&] { host.showAdPop(); }, HostPrompt::Kind::AdPop, ""},
                               {[&] { host.showReview(); }, HostPrompt::Kind::Review, ""},
                               {[&] { host.showExitAD(); }, HostPrompt::Kind::ExitAd, ""},
                               {[&] { host.movieAdPlay(); }, HostPrompt::Kind::MovieAd, ""}};
    DesktopStore store(DesktopHost::kPackageName);
    for (int row = 0; row < DesktopStore::kProductCount; ++row) {
        std::string id = store.productId(row);
        // The id is captured by value because the local string is gone before the case is opened.
        cases.push_back({[&host, id] { host.purchaseForItemId(id); }, HostPrompt::Kind::Purchase,
                         DesktopStore::priceText(row)});
    }
    for (eng::LanguageType language : {eng::LanguageType::Japanese, eng::LanguageType::Chinese}) {
        HostOverlay overlay(host, language);
        // The banner is switched on so that its text is drawn with the prompt's, as the expected
        // string below assumes.
        host.dispAdFooter(true);
        for (const Case& c : cases) {
            c.open();
            ASSERT_NE(host.currentPrompt(), nullptr);
            HostPromptTexts texts = HostPromptTexts::of(*host.currentPrompt(), language);
            if (c.kind == HostPrompt::Kind::Purchase) {
                EXPECT_EQ(texts.body, c.price);
            }
            // Joins the prompt's texts with the banner's; a text that is empty adds no characters,
            // so the same count serves prompts with one button or two.
            std::string shown = HostPromptTexts::bannerText(language) + texts.title + texts.body + texts.left +
                                texts.right + texts.close;
            // The capture has to exist before draw, or a complaint about a missing glyph would go
            // unnoticed.
            eng::LogCapture log;
            eng::Renderer renderer;
            renderer.beginFrame();
            overlay.draw(renderer);
            EXPECT_FALSE(log.contains("lacks")) << shown;
            EXPECT_EQ(texturedQuads(renderer), charactersOf(shown)) << shown;
            // Closes this prompt so that the next case finds its own at the front.
            host.answerPrompt(false);
        }
    }
}

// Every notice, in both languages, is drawn inside its box at the top of the window with glyphs
// of the generated fonts, none missing: a share as the game makes it (a long text with its link
// and hashtags) and where its picture went, the pages, a purchase at each price. It takes no
// press, and it goes after its time.
TEST(HostOverlayTextTest, EveryNoticeIsReadableInTheGamesLanguage) {
    GameTestEnvironment::Options options;
    options.useGeneratedResources = true;
    GameTestEnvironment environment(options);
    DesktopHost host(environment.writableDir(), false, true);
    eng::Director::getInstance().setContentScaleFactor(2);
    const std::string picture = environment.writableDir() + "screenshot.jpg";
    // The file only has to exist; its content is not a real picture. The first action below names
    // absent.jpg instead, to bring up the notice for a picture that is not there.
    std::ofstream(picture, std::ios::binary) << "JPEG bytes";
    DesktopStore store(DesktopHost::kPackageName);
    for (eng::LanguageType language : {eng::LanguageType::Japanese, eng::LanguageType::Chinese}) {
        const bool chinese = language == eng::LanguageType::Chinese;
        // Set before the voice and template tables are created, so that the game's language and
        // the overlay's agree throughout the pass.
        GameSettings::sharedSettings()->setChinaFlg(chinese);
        // The longest voice line in every share template, as a voice event shares it, from both
        // stores.
        eng::RefPtr<VoiceDM> voices = VoiceDM::create();
        eng::RefPtr<TweetSerifuDM> templates = TweetSerifuDM::create();
        std::string longest;
        for (const eng::Value& record : voices->getRecords()) {
            const std::string line = record.asValueMap().at("word").asString();
            // Length is compared in bytes, not characters, and the first of equally long lines is
            // kept.
            if (line.size() > longest.size()) longest = line;
        }
        std::vector<std::string> shares;
        for (const eng::Value& record : templates->getRecords())
            for (bool amazon : {false, true})
                shares.push_back(VoiceEventLayer::shareText(record.asValueMap().at("word").asString(), longest, amazon,
                                                            DesktopHost::kPackageName, chinese));
        // Stops the test before shares.front() could be called on an empty vector.
        ASSERT_FALSE(shares.empty());
        HostOverlay overlay(host, language);
        std::vector<std::function<void()>> actions = {
            [&] { host.twitterPostFile(shares.front(), environment.writableDir() + "absent.jpg"); },
            [&] { host.showHomepage(); }, [&] { host.showMyApp(); }};
        // The text is copied because the action runs after this loop, while picture lives until
        // the test ends and can be referenced.
        for (const std::string& text : shares) actions.push_back([&host, &picture, text] { host.twitterPostFile(text, picture); });
        for (int row = 0; row < DesktopStore::kProductCount; ++row) {
            actions.push_back([&host, &store, row] {
                host.purchaseForItemId(store.productId(row));
                // The purchase notice is wanted, so the prompt must first be accepted.
                host.answerPrompt(true);
            });
        }
        for (const auto& act : actions) {
            eng::LogCapture log;
            act();
            const HostNotice* notice = host.currentNotice();
            ASSERT_NE(notice, nullptr);
            eng::Renderer renderer;
            renderer.beginFrame();
            overlay.draw(renderer);
            const std::string title = HostPromptTexts::noticeTitle(notice->kind, language);
            EXPECT_FALSE(log.contains("lacks")) << title << " " << notice->text;
            const eng::Rect box = HostOverlay::noticeBox(notice->kind);
            // With y growing upward, a box between 300 and 480 lies in the upper part of the
            // window.
            EXPECT_GE(box.origin.y, 300) << "at the top of the window";
            EXPECT_LE(box.getMaxY(), 480);
            size_t drawn = 0;
            for (const eng::Vertex& vertex : renderer.vertices()) {
                // Checking the corners of glyphs as well as of the background shows that even the
                // longest share stays within the box.
                EXPECT_TRUE(box.containsPoint(vertex.position))
                    << title << ": (" << vertex.position.x << ", " << vertex.position.y << ")";
                ++drawn;
            }
            std::string shown = title + notice->text + notice->page + notice->price + notice->productId;
            if (notice->kind == HostNotice::Kind::Share) shown += HostPromptTexts::pictureLine(notice->picture, language);
            // Allows 20 characters without a quad: a text of 120 must give at least 100. The
            // subtraction is unsigned, so shown must hold at least 20 characters.
            EXPECT_GE(texturedQuads(renderer), charactersOf(shown) - 20) << "every character but the spaces is drawn";
            EXPECT_GT(drawn, 0u);
            EXPECT_FALSE(overlay.press({160, 470})) << "the notice takes no press";
        }
        // Advances in frame-sized steps to just past the notice's time, as the game loop would.
        for (float t = 0; t < DesktopHost::kNoticeSeconds + 0.1f; t += 1.0f / 60) host.update(1.0f / 60);
        eng::Renderer after;
        after.beginFrame();
        overlay.draw(after);
        // Neither banner nor prompt is open here, so a single vertex would have to come from the
        // notice.
        EXPECT_TRUE(after.vertices().empty()) << "the notice is gone";
    }
}
