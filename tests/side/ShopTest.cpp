/*
 * Plays the store's part against the shop screen: shows the shop, taps buy buttons, feeds answers
 * through HostCallbacks and checks tickets, price labels, sounds and the requests sent to the
 * host. The shop is waiting from a request until an answer or a time-out, and meanwhile
 * isProcessing is true and a purchase also disables the pack menu. Whether a visit asks for prices
 * depends on the stored shop date, so the clock is simulated and tests set that date to force or
 * suppress the request. Rows count from 0 to 4, and tags and product ids are derived from them.
 */
#include <gtest/gtest.h>

#include "TabsFixture.h"
#include "TextContrast.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/HostCallbacks.h"
#include "core/InAppManager.h"
#include "core/ShopValueDM.h"
#include "core/WallClock.h"
#include "engine/base/Log.h"
#include "engine/render/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "side/ShopLayer.h"
#include "start/AppDelegate.h"

namespace {

// Entries are parted by '@'. In each, the text for the button comes before the last '$' and the
// number after it: "¥1,500$1500" shows ¥1,500 and has the value 1500.
constexpr const char* kPrices = "¥120$120@¥250$250@¥600$600@¥1,500$1500@¥3,600$3600";
// Encodes code points up to U+FFFF, which covers the prices used here; a higher one would need a
// fourth byte. For example ¥ (U+00A5) becomes C2 A5 and € (U+20AC) becomes E2 82 AC.
std::string utf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += {char(0xc0 | (c >> 6)), char(0x80 | (c & 0x3f))};
        } else {
            out += {char(0xe0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3f)), char(0x80 | (c & 0x3f))};
        }
    }
    return out;
}

constexpr int64_t kChristmasNoon = 1798200000;  // 2026-12-25 12:00 UTC

class ShopTest : public TabsFixture {
protected:
    void SetUp() override {
        TabsFixture::SetUp();
        // Set after the base set-up and undone before the base tear-down, so the simulated time
        // never outlives the test.
        WallClock::simulate(kChristmasNoon);
    }
    void TearDown() override {
        WallClock::useSystemClock();
        TabsFixture::TearDown();
    }

    ShopLayer* shop() const { return ShopLayer::sharedScene(); }

    eng::MenuItem* buyButton(int row) const {
        // Row 0 has tag 100 and row 4 tag 500. A shop must be showing, as sharedScene() is used
        // without a check.
        return static_cast<eng::MenuItem*>(shop()->getPackMenu()->getChildByTag((row + 1) * 100));
    }

    // The price labels a buy button carries (there must be one at most).
    std::vector<std::string> priceLabels(int row) const {
        std::vector<std::string> texts;
        for (const auto& child : buyButton(row)->getChildren())
            if (auto* label = dynamic_cast<eng::LabelBMFont*>(child.get())) texts.push_back(label->getString());
        return texts;
    }

    // Returns the first label on the button, or null before any price has arrived.
    eng::LabelBMFont* priceLabel(int row) const {
        for (const auto& child : buyButton(row)->getChildren())
            if (auto* label = dynamic_cast<eng::LabelBMFont*>(child.get())) return label;
        return nullptr;
    }

    bool soldOutShown(int row) const {
        return harness.findNode([row](eng::Node* node) {
            // The sold-out marks use thousands, 1000 for row 0 up to 5000 for row 4. Visibility is
            // part of the test because a mark may be present but hidden.
            return node->getTag() == (row + 1) * 1000 && node->isVisibleOnStage();
        }) != nullptr;
    }

    void deliver(void (*callback)(const std::string&), const std::string& argument) {
        callback(argument);
        // The frame after the callback gives the game its chance to act on the answer before the
        // test looks.
        harness.step();
    }

    // Gives Consumable000 to Consumable004 for rows 0 to 4; the fixed "00" allows for a single
    // digit only.
    std::string product(int row) const { return "jp.test.game.Consumable00" + std::to_string(row); }
};

TEST_F(ShopTest, TheFirstVisitOfADayAsksTheStoreOnceAndLabelsTheButtonsWithItsTexts) {
    show(ShopLayer::scene());
    ASSERT_EQ(env.host().callsNamed("requestItemList").size(), 1u);
    EXPECT_EQ(env.host().callsNamed("requestItemList")[0].args[0],
              "jp.test.game.Consumable000,jp.test.game.Consumable001,jp.test.game.Consumable002,"
              "jp.test.game.Consumable003,jp.test.game.Consumable004");
    EXPECT_TRUE(shop()->isProcessing());
    // No label exists yet, not even an empty one, until the answer comes.
    EXPECT_TRUE(priceLabels(0).empty());

    deliver(&HostCallbacks::onLoad, kPrices);
    EXPECT_FALSE(shop()->isProcessing());
    EXPECT_EQ(priceLabels(0), std::vector<std::string>{"¥120"});
    EXPECT_EQ(priceLabels(4), std::vector<std::string>{"¥3,600"});
    EXPECT_EQ(GameSettings::sharedSettings()->getShopDate(), 20261225);
    screenshot(GameSettings::sharedSettings()->getChinaFlg() ? "shop_zh" : "shop_ja");

    // The same day again: the saved texts at once, no question to the store.
    env.host().clear();
    show(ShopLayer::scene());
    EXPECT_EQ(env.host().count("requestItemList"), 0u);
    EXPECT_FALSE(shop()->isProcessing());
    EXPECT_EQ(priceLabels(3), std::vector<std::string>{"¥1,500"});

    // The next day asks again.
    WallClock::advance(24 * 3600);
    show(ShopLayer::scene());
    EXPECT_EQ(env.host().count("requestItemList"), 1u);
}

TEST_F(ShopTest, APackThatWouldPassTheTicketLimitIsSoldOutAndCannotBeBought) {
    struct Case {
        int tickets;
        // The limit is 9999. The first pack holds 5 tickets, so 9994 + 5 = 9999 still fits while
        // 9995 + 5 = 10000 does not; the second holds 12 and is already too much at 9994. At 9799
        // the largest pack fits as well, and a negative count blocks nothing.
        bool soldOut[5];
    } cases[] = {{9995, {true, true, true, true, true}},
                 {9994, {false, true, true, true, true}},
                 {9799, {false, false, false, false, false}},
                 {-40, {false, false, false, false, false}}};
    // The stored date equals the simulated day, so the visits below send no price request.
    GameSettings::sharedSettings()->setShopDate(20261225);
    for (const Case& c : cases) {
        GameSettings::sharedSettings()->setTicketCnt(c.tickets);
        show(ShopLayer::scene());
        for (int row = 0; row < 5; ++row) EXPECT_EQ(soldOutShown(row), c.soldOut[row]) << c.tickets << " row " << row;
    }
    GameSettings::sharedSettings()->setTicketCnt(9995);
    show(ShopLayer::scene());
    env.host().clear();
    env.audio().clearCalls();
    // The button of a sold-out pack still takes the tap: it answers with the refusal sound and
    // sends nothing to the host.
    harness.tap(centreOf(buyButton(0)));
    harness.step();
    EXPECT_EQ(played("playEffect"), std::vector<std::string>{"Sound_NG.ogg"});
    EXPECT_EQ(env.host().count("purchaseForItemId"), 0u);
}

TEST_F(ShopTest, APurchaseAddsItsTicketsOnceSavesThemAndAsksForFreshPrices) {
    GameSettings::sharedSettings()->setTicketCnt(3);
    show(ShopLayer::scene());
    deliver(&HostCallbacks::onLoad, kPrices);
    // Drops the price request made by the visit, so that the single request counted after the
    // success is the new one.
    env.host().clear();
    harness.tap(centreOf(buyButton(1)));
    harness.step();
    ASSERT_EQ(env.host().callsNamed("purchaseForItemId").size(), 1u);
    EXPECT_EQ(env.host().callsNamed("purchaseForItemId")[0].args[0], product(1));
    EXPECT_TRUE(shop()->isProcessing());
    EXPECT_FALSE(shop()->getPackMenu()->isEnabled());

    env.audio().clearCalls();
    deliver(&HostCallbacks::onSuccess, product(1));
    // 3 tickets plus the 12 of the second pack make 15.
    EXPECT_EQ(GameSettings::sharedSettings()->getTicketCnt(), 15);
    EXPECT_EQ(played("playEffect"), std::vector<std::string>{"Sound_Love.ogg"});
    EXPECT_FALSE(shop()->isProcessing());
    EXPECT_TRUE(shop()->getPackMenu()->isEnabled()) << "the player is not stuck waiting for the new list";
    // The new prices are asked for in the background: the shop is already usable again while this
    // request is open.
    EXPECT_EQ(env.host().count("requestItemList"), 1u);

    deliver(&HostCallbacks::onLoad, "¥130$130@¥260$260@¥610$610@¥1,510$1510@¥3,610$3610");
    // Exactly one label per button shows that new prices replace the old ones and are not laid
    // over them.
    for (int row = 0; row < 5; ++row) EXPECT_EQ(priceLabels(row).size(), 1u);
    EXPECT_EQ(priceLabels(1), std::vector<std::string>{"¥260"});

    // The test never saves by hand, so whatever is read after the restart was written by the
    // success itself.
    env.restart();
    EXPECT_EQ(GameSettings::sharedSettings()->getTicketCnt(), 15) << "the tickets were saved at once";
}

TEST_F(ShopTest, TheBridgeCreditsASuccessWithoutAShopAndIgnoresUnknownProducts) {
    // No shop is shown at this point, so the credit cannot depend on the scene. The count ends at
    // 9999, the ticket limit.
    GameSettings::sharedSettings()->setTicketCnt(9900);
    HostCallbacks::onSuccess(product(4));
    harness.step();
    EXPECT_EQ(GameSettings::sharedSettings()->getTicketCnt(), 9999);

    GameSettings::sharedSettings()->setTicketCnt(7);
    env.audio().clearCalls();
    // Capturing starts before the answer, so that the message naming the unknown product is
    // caught.
    eng::LogCapture log;
    show(ShopLayer::scene());
    HostCallbacks::onSuccess("jp.test.game.Consumable009");
    harness.step();
    EXPECT_EQ(GameSettings::sharedSettings()->getTicketCnt(), 7);
    EXPECT_EQ(played("playEffect"), std::vector<std::string>{});
    EXPECT_TRUE(log.contains("jp.test.game.Consumable009"));
    // This first visit had started a wait for prices; an answer with an unknown product ends it
    // too.
    EXPECT_FALSE(shop()->isProcessing());
}

TEST_F(ShopTest, AnAmazonBuildSortsThePricesAndLabelsTheButtonsASecondLater) {
    env.host().amazon = true;
    show(ShopLayer::scene());
    deliver(&HostCallbacks::onLoad, "c$600@a$120@b2$250@b1$250@e$3600@d$1500");
    EXPECT_TRUE(priceLabels(0).empty());
    harness.advance(1.1f);
    // Sorted by number: 120, 250, 250, 600, 1500, 3600. The two entries at 250 keep the order they
    // came in, b2 before b1, and with five buttons the sixth and dearest, e, is left out.
    const std::vector<std::string> expected = {"a", "b2", "b1", "c", "d"};
    for (int row = 0; row < 5; ++row) EXPECT_EQ(priceLabels(row), std::vector<std::string>{expected[row]});
}

TEST_F(ShopTest, OddPriceListsLabelWhatTheyCanAndLeaveTheRestEmpty) {
    show(ShopLayer::scene());
    // "free" has no '$', so the whole entry is the label. "nan" is no usable number and 1e999 is
    // too large for a float; both count as 0, so no such value reaches the stored list.
    deliver(&HostCallbacks::onLoad, "free@¥nan$nan@big$1e999");
    EXPECT_EQ(priceLabels(0), std::vector<std::string>{"free"});
    EXPECT_EQ(priceLabels(1), std::vector<std::string>{"¥nan"});
    // A row without an entry gets a label with empty text, unlike the state before an answer,
    // where there is no label.
    EXPECT_EQ(priceLabels(3), std::vector<std::string>{""});
    for (const auto& kakaku : GameSettings::sharedSettings()->getKakakuList()) EXPECT_EQ(kakaku->getValue(), 0.0f);
}

TEST_F(ShopTest, WithoutAnAnswerTheShopComesBackAfterTheTimeOut) {
    show(ShopLayer::scene());
    // Looks half a second before the time-out and then half a second after it, which pins the
    // moment without relying on exact frames.
    harness.advance(ShopLayer::kStoreTimeout - 0.5f);
    EXPECT_TRUE(shop()->isProcessing());
    harness.advance(1.0f);
    EXPECT_FALSE(shop()->isProcessing());
    EXPECT_TRUE(shop()->getPackMenu()->isEnabled());

    // A purchase after the time-out shows that the shop really works again; the cancel then ends
    // that wait without any time-out.
    harness.tap(centreOf(buyButton(2)));
    harness.step();
    EXPECT_TRUE(shop()->isProcessing());
    HostCallbacks::onCancel();
    harness.step();
    EXPECT_FALSE(shop()->isProcessing());
    EXPECT_TRUE(shop()->getPackMenu()->isEnabled());
}

// A purchase the store never answers does not lock the shop: the wait ends after the time-out,
// or soon after the game comes back from the background (where no time passes), and a success
// that arrives later is still credited and shown.
TEST_F(ShopTest, AnUnansweredPurchaseEndsAfterTheTimeOutOrSoonAfterTheForeground) {
    GameSettings::sharedSettings()->setTicketCnt(3);
    show(ShopLayer::scene());
    deliver(&HostCallbacks::onLoad, kPrices);
    auto buy = [this](int row) {
        harness.tap(centreOf(buyButton(row)));
        harness.step();
        // A fatal failure here leaves only the lambda, not the test that calls it.
        ASSERT_TRUE(shop()->isProcessing());
    };

    buy(1);
    eng::LogCapture log;
    harness.advance(ShopLayer::kStoreTimeout - 0.5f);
    EXPECT_TRUE(shop()->isProcessing());
    harness.advance(1.0f);
    EXPECT_FALSE(shop()->isProcessing());
    EXPECT_TRUE(shop()->getPackMenu()->isEnabled());
    EXPECT_TRUE(log.contains("no answer to the purchase"));

    env.audio().clearCalls();
    // The wait is already over, yet the tickets are added: 3 + 12 = 15. This success also asks for
    // a fresh price list, which nobody answers in this test.
    deliver(&HostCallbacks::onSuccess, product(1));
    EXPECT_EQ(GameSettings::sharedSettings()->getTicketCnt(), 15) << "a late success is credited";
    EXPECT_EQ(played("playEffect"), std::vector<std::string>{"Sound_Love.ogg"});
    EXPECT_FALSE(shop()->isProcessing());

    AppDelegate game;
    buy(0);
    game.applicationDidEnterBackground();
    game.applicationWillEnterForeground();
    // The return to the foreground replaces the long wait by the short grace period, checked half
    // a second before and after its end.
    harness.advance(ShopLayer::kPurchaseAnswerGraceSeconds - 0.5f);
    EXPECT_TRUE(shop()->isProcessing()) << "an answer that comes with the return is still awaited";
    harness.advance(1.0f);
    EXPECT_FALSE(shop()->isProcessing());
    EXPECT_TRUE(shop()->getPackMenu()->isEnabled());

    // An answer in time ends the wait for good: no time-out fires over a later purchase, nor does
    // the time-out of the price list asked after the late success.
    buy(2);
    HostCallbacks::onCancel();
    harness.step();
    buy(3);
    // The unanswered price request began before the grace period, so its time-out falls due during
    // this stretch; the newer purchase, one second short of its own, must still be waiting.
    harness.advance(ShopLayer::kStoreTimeout - 1.0f);
    EXPECT_TRUE(shop()->isProcessing());
}

TEST_F(ShopTest, LeavingTheShopClearsTheDelegateAndTheBackKeySavesFirst) {
    show(ShopLayer::scene());
    EXPECT_EQ(InAppManager::getDelegate(), shop());
    env.host().clear();
    harness.backKey();
    EXPECT_EQ(env.host().count("showExitAD"), 1u);
    EXPECT_TRUE(env.writableExists("jp.test.game.GameData.svd"));
    // Any other scene will do: replacing the shop destroys it, and it must take its delegate
    // pointer with it, or a later answer would reach a dead object.
    show(eng::Scene::create());
    harness.step();
    EXPECT_EQ(ShopLayer::sharedScene(), nullptr);
    EXPECT_EQ(InAppManager::getDelegate(), nullptr);
}

// A store's price, in the formats of its markets, shows whole on its buy button: every character
// drawn (no sign dropped), inside the price field, dark on light so that it reads at a glance.
TEST_F(ShopTest, EveryMarketsPriceShowsWholeAndReadableOnItsButton) {
    // Held as UTF-32 so that each element is one character for the glyph check, including the
    // no-break spaces and the typographic apostrophe.
    const std::u32string prices[] = {U"¥120", U"￥3,600", U"€1,09", U"1\u202f200,00\u00a0€", U"£0.99", U"₩12,000",
                                     U"₹1,099.00", U"9\u00a0999,00\u00a0₽", U"CHF\u00a01\u2019000.00", U"12,99\u00a0zł",
                                     U"$0.99", U"US$1.99", U"R$\u00a05,99"};
    for (bool china : {false, true}) {
        GameSettings::sharedSettings()->setChinaFlg(china);
        GSUtil::sharedGSUtil()->dataInit();
        for (const std::u32string& price : prices) {
            const std::string text = utf8(price);
            SCOPED_TRACE(std::string(china ? "zh " : "ja ") + text);
            // An old date forces a new request for each price; otherwise the visit would count as
            // the same day and show the saved texts.
            GameSettings::sharedSettings()->setShopDate(19700101);
            show(ShopLayer::scene());
            // Some texts contain a '$' themselves: "US$1.99$120" must show US$1.99, so only the
            // last '$' parts text from number.
            deliver(&HostCallbacks::onLoad, text + "$120");
            ASSERT_EQ(priceLabels(0), std::vector<std::string>{text});
            eng::LabelBMFont* label = priceLabel(0);
            for (char32_t c : price) {
                EXPECT_NE(label->getConfiguration()->getGlyph(c), nullptr) << "U+" << std::hex << unsigned(c);
            }
            const eng::Vec2 low = label->convertToWorldSpace({0, 0});
            const eng::Vec2 high = label->convertToWorldSpace(
                {label->getContentSize().width, label->getContentSize().height});
            const eng::Vec2 button = buyButton(0)->convertToWorldSpace({0, 0});
            // The price field is 58 points wide, from 6 to 64 points right of the button's left
            // edge. Together with the least height below, this stops a long price from being
            // shrunk until it is too small to read.
            const float fieldLeft = button.x + 6, fieldRight = button.x + 64;
            EXPECT_GE(low.x, fieldLeft);
            EXPECT_LE(high.x, fieldRight);
            EXPECT_GE(high.y - low.y, 12) << "a price at least 12 points high";
            EXPECT_GE(TextContrast::of(label), 4.5);
        }
    }
}

}  // namespace
