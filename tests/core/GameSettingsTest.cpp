/*
 * Checks how GameSettings keeps its values across two places on disk, the GameData save file and
 * the UserDefault key-value store, and which members live in memory alone. Tests write through
 * setters, or plant values as an earlier run would have left them, then compare the getters with
 * what is really on disk. env.restart() stands for a new run of the game. Order matters: values to
 * be taken over must be planted before settings() is first called in a run, because making the
 * settings already reads and fills in the save file.
 */
#include <sys/time.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "FixturePlist.h"
#include "GameCoreTest.h"
#include "core/GameSettings.h"
#include "core/VoiceZukanDM.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/UserDefault.h"

namespace {

class GameSettingsTest : public GameCoreTest {
protected:
    // Looked up on every call, so that a test can go on after env.restart() without holding a
    // reference from the previous run.
    GameSettings& settings() { return *GameSettings::sharedSettings(); }
    eng::UserDefault& store() { return eng::UserDefault::getInstance(); }
    // Parses the file anew each time, so it shows what has been written and not what the settings
    // hold in memory.
    eng::ValueMap savedGameData() { return eng::PropertyList::readDictionary(env.savePath("GameData")); }
    std::string savedText(const std::string& key) {
        eng::ValueMap data = savedGameData();
        auto it = data.find(key);
        // The marker tells a key that was never written from one stored with an empty text.
        return it == data.end() ? "<absent>" : it->second.asString();
    }
    // A save file holding these values, as a previous run would have left it.
    void saveGameData(const eng::ValueMap& values) {
        // Replaces the whole file. Call it before settings() is first used in a run, since later
        // reads are answered from memory.
        env.writeWritable("jp.test.game.GameData.svd", FixturePlist::dictionary(values));
    }
};

// One value of the save file: its key, its getter and the text its default is stored as. Flags are
// read as int so that all rows share one signature.
struct GameDataDefault {
    const char* key;
    std::function<int(GameSettings&)> read;
    const char* savedAs;
};

// Only values whose default is written to the file belong here, because the first-start test
// compares the number of rows with the number of keys in the file. The movie ticket counts and the
// idle types are answered without being written, so they are left out.
const GameDataDefault kGameDataDefaults[] = {
    {"Ticketkey", [](GameSettings& s) { return s.getTicketCnt(); }, "0"},
    {"OpeningFlgKey", [](GameSettings& s) { return int(s.getOpeningFlg()); }, "0"},
    {"VoiceCompFlgKey", [](GameSettings& s) { return int(s.getVoiceCompFlg()); }, "0"},
    {"ExpPointKey", [](GameSettings& s) { return s.getExpPoint(); }, "0"},
    {"Stonekey", [](GameSettings& s) { return s.getStoneCnt(); }, "0"},
    {"Namakokey", [](GameSettings& s) { return s.getNamakoCnt(); }, "0"},
    {"LoveValueKey", [](GameSettings& s) { return s.getLoveValue(); }, "0"},
    {"NextLoveGaugeValueKey", [](GameSettings& s) { return s.getNextLoveGaugeValue(); }, "15"},
    {"Review2Key", [](GameSettings& s) { return int(s.getReviewFlg()); }, "0"},
    {"ReviewCntKey", [](GameSettings& s) { return s.getDispReviewCnt(); }, "0"},
    {"BGMSoundKey", [](GameSettings& s) { return int(s.getBGMSound()); }, "1"},
    {"SESoundKey", [](GameSettings& s) { return int(s.getSESound()); }, "1"},
    {"Notificationkey", [](GameSettings& s) { return int(s.getNotificationFlg()); }, "1"},
    {"Tutorialkey", [](GameSettings& s) { return int(s.getTutorial()); }, "0"},
    {"HoubiPointKey", [](GameSettings& s) { return s.getHoubiPoint(); }, "0"},
};

TEST_F(GameSettingsTest, AFirstStartAnswersDefaultsAndCreatesEachKeyOnItsFirstRead) {
    EXPECT_FALSE(env.writableExists("jp.test.game.GameData.svd"));
    for (const GameDataDefault& value : kGameDataDefaults) {
        // The stored text also gives the expected answer: "15" must be read as 15 and be found in
        // the file as "15".
        EXPECT_EQ(value.read(settings()), eng::textToInt(value.savedAs)) << value.key;
        EXPECT_EQ(savedText(value.key), value.savedAs) << value.key;
    }
    EXPECT_EQ(settings().getMovieTicketNextCnt(), 5);
    EXPECT_EQ(settings().getMovieTicketDispCnt(), 0);
    EXPECT_EQ(settings().getHouchiNamakoType(0), 0);
    eng::ValueMap data = savedGameData();
    // Equal sizes show that no key outside the table was written; the loop above has already found
    // each row's own key.
    EXPECT_EQ(data.size(), std::size(kGameDataDefaults));
    for (const char* absent : {"MovieTicketNextCntKey", "MovieTicketDispCntKey", "NamakoTypeKey_0"})
        EXPECT_EQ(data.count(absent), 0u) << absent;
}

TEST_F(GameSettingsTest, AFirstStartAnswersStoreDefaultsAndCreatesOnlyTheFirstKey) {
    EXPECT_FALSE(settings().getTutorialFlg());
    EXPECT_EQ(settings().getDispPopCnt(), 0);
    EXPECT_EQ(settings().getDispTabPopCnt(), 0);
    // Dates are integers in year, month, day order; this default is 1 January 1970, so any later
    // date compares greater.
    EXPECT_EQ(settings().getShopDate(), 19700101);
    EXPECT_EQ(settings().getTicketDate(), 19700101);
    EXPECT_EQ(settings().getPostTicketDate(), 19700101);
    EXPECT_EQ(settings().getLoveGaugeValue(), 0);
    EXPECT_EQ(settings().getStTime().tv_sec, 0);
    // This key is the only one of those checked that a first start stores; the others are answered
    // by defaults and stay absent.
    EXPECT_TRUE(store().getBoolForKey("FirstKey"));
    for (const char* key : {"TutorialFlgKey", "PopupKey", "TabPopupKey", "ShopDatekey", "TicketDatekey",
                            "PostTicketDateKey", "LoveGaugeValueKey", "STTimeKey"})
        EXPECT_FALSE(store().hasKey(key)) << key;
}

TEST_F(GameSettingsTest, StoreSettersAreDurableAtOnce) {
    settings().setTutorialFlg(true);
    settings().setDispPopCnt(3);
    settings().setDispTabPopCnt(8);
    settings().setShopDate(20240229);
    settings().setTicketDate(20231231);
    settings().setPostTicketDate(20240101);
    settings().setLoveGaugeValue(12);
    // Read from the store by key first, then through the getters after a restart, so a wrong key
    // and a value that was not kept fail in different places.
    EXPECT_TRUE(store().getBoolForKey("TutorialFlgKey"));
    EXPECT_EQ(store().getIntegerForKey("PopupKey"), 3);
    EXPECT_EQ(store().getIntegerForKey("TabPopupKey"), 8);
    EXPECT_EQ(store().getIntegerForKey("ShopDatekey"), 20240229);
    EXPECT_EQ(store().getIntegerForKey("TicketDatekey"), 20231231);
    EXPECT_EQ(store().getIntegerForKey("PostTicketDateKey"), 20240101);
    EXPECT_EQ(store().getIntegerForKey("LoveGaugeValueKey"), 12);
    env.restart();
    EXPECT_TRUE(settings().getTutorialFlg());
    EXPECT_EQ(settings().getDispPopCnt(), 3);
    EXPECT_EQ(settings().getDispTabPopCnt(), 8);
    EXPECT_EQ(settings().getShopDate(), 20240229);
    EXPECT_EQ(settings().getTicketDate(), 20231231);
    EXPECT_EQ(settings().getPostTicketDate(), 20240101);
    EXPECT_EQ(settings().getLoveGaugeValue(), 12);
}

TEST_F(GameSettingsTest, GameDataSettersWriteTheFileAtOnce) {
    settings().setTicketCnt(12);
    settings().setOpeningFlg(true);
    settings().setBGMSound(false);
    settings().setMovieTicketNextCnt(8);
    settings().setMovieTicketDispCnt(2);
    // No save call comes between the setters and these reads, so each setter must have written the
    // file itself.
    EXPECT_EQ(savedText("Ticketkey"), "12");
    EXPECT_EQ(savedText("OpeningFlgKey"), "1");
    EXPECT_EQ(savedText("BGMSoundKey"), "0");
    env.restart();
    EXPECT_EQ(settings().getTicketCnt(), 12);
    EXPECT_TRUE(settings().getOpeningFlg());
    EXPECT_FALSE(settings().getBGMSound());
    EXPECT_EQ(settings().getMovieTicketNextCnt(), 8);
    EXPECT_EQ(settings().getMovieTicketDispCnt(), 2);
}

TEST_F(GameSettingsTest, AValueIsTakenOverFromTheStoreOnceAndNeverReadThereAgain) {
    // Planted before the first settings() call, while the save file has no such keys; that is the
    // condition for taking a value over.
    store().setIntegerForKey("Ticketkey", 7);
    store().setBoolForKey("SESoundKey", false);
    store().setIntegerForKey("HoubiPointKey", 350);
    EXPECT_EQ(settings().getTicketCnt(), 7);
    EXPECT_FALSE(settings().getSESound());
    EXPECT_EQ(settings().getHoubiPoint(), 350);
    EXPECT_EQ(savedText("Ticketkey"), "7");
    EXPECT_EQ(savedText("SESoundKey"), "0");

    // Both keys are in the save file by now, so these newer store values must be ignored, in this
    // run and after the restart.
    store().setIntegerForKey("Ticketkey", 99);
    store().setBoolForKey("SESoundKey", true);
    EXPECT_EQ(settings().getTicketCnt(), 7);
    EXPECT_FALSE(settings().getSESound());
    env.restart();
    EXPECT_EQ(settings().getTicketCnt(), 7);
}

TEST_F(GameSettingsTest, EveryValueIsTakenOverWhenTheSettingsAreMadeSoThatNoLaterReadWrites) {
    store().setIntegerForKey("Ticketkey", 7);
    store().setIntegerForKey("LoveValueKey", 33);
    // This call alone, with no getter, has to take over the store values and write the defaults of
    // the rest.
    settings();
    EXPECT_EQ(savedText("Ticketkey"), "7");
    EXPECT_EQ(savedText("LoveValueKey"), "33");
    EXPECT_EQ(savedText("BGMSoundKey"), "1");
    EXPECT_EQ(savedText("HoubiPointKey"), "0");

    // With the file gone, any write by a getter would create it again, and the right answers below
    // can only come from memory.
    std::filesystem::remove(env.savePath("GameData"));
    EXPECT_EQ(settings().getTicketCnt(), 7);
    EXPECT_EQ(settings().getLoveValue(), 33);
    EXPECT_TRUE(settings().getBGMSound());
    EXPECT_EQ(settings().getStoneCnt(), 0);
    EXPECT_EQ(settings().getHoubiPoint(), 0);
    EXPECT_FALSE(std::filesystem::exists(env.savePath("GameData"))) << "a read wrote the whole save file again";
}

TEST_F(GameSettingsTest, InAWriteBatchTheSettersWaitForTheNextSaveOrTheOutermostBatchsEnd) {
    // Makes the settings now, so that the writes of their construction are over before the file is
    // removed.
    settings();
    const std::string file = env.savePath("GameData");
    std::filesystem::remove(file);
    {
        // While a WriteBatch lives, setters of game data change memory only. Batches nest, and the
        // file is written when the outermost one is destroyed.
        GameSettings::WriteBatch outer;
        settings().setStoneCnt(4);
        {
            // Ends before the outer batch does, so its end must not write; the file is still
            // missing just below.
            GameSettings::WriteBatch inner;
            settings().setTicketCnt(3);
        }
        EXPECT_EQ(settings().getTicketCnt(), 3) << "the values are there in memory at once";
        EXPECT_FALSE(std::filesystem::exists(file)) << "a setter wrote inside the batch";
        EXPECT_TRUE(settings().saveGameSettings());
        EXPECT_EQ(savedText("Stonekey"), "4") << "an explicit save writes at once";
        EXPECT_EQ(savedText("Ticketkey"), "3");
        // The explicit save does not end the batch: this later change waits again, until the outer
        // batch closes.
        settings().setNamakoCnt(9);
        EXPECT_NE(savedText("Namakokey"), "9");
        settings().setTicketDate(20270103);
        // Reads the store's own file from disk, since asking UserDefault would answer from memory
        // and prove nothing about the flush.
        EXPECT_EQ(eng::PropertyList::readDictionary(env.writableDir() + "UserDefault.plist")["TicketDatekey"].asInt(),
                  20270103)
            << "the key-value store is flushed at once";
    }
    EXPECT_EQ(savedText("Namakokey"), "9") << "written when the outermost batch ended";

    std::filesystem::remove(file);
    { GameSettings::WriteBatch nothingChanged; }
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Each accessor pair against the key of its own table row: the setter writes "%d" text under
// that key, and a value only the key-value store holds under that key is what the getter answers.
TEST_F(GameSettingsTest, EachGameDataValueIsWrittenAndTakenOverUnderItsOwnKey) {
    // Ties a key to its getter and setter. Flags pass through int both ways, and the flag member
    // selects the test values and the type used in the store.
    struct Pair {
        const char* key;
        std::function<int(GameSettings&)> read;
        std::function<void(GameSettings&, int)> write;
        bool flag;
    };
    const Pair pairs[] = {
        {"Ticketkey", [](GameSettings& s) { return s.getTicketCnt(); },
         [](GameSettings& s, int v) { s.setTicketCnt(v); }, false},
        {"OpeningFlgKey", [](GameSettings& s) { return int(s.getOpeningFlg()); },
         [](GameSettings& s, int v) { s.setOpeningFlg(v); }, true},
        {"VoiceCompFlgKey", [](GameSettings& s) { return int(s.getVoiceCompFlg()); },
         [](GameSettings& s, int v) { s.setVoiceCompFlg(v); }, true},
        {"ExpPointKey", [](GameSettings& s) { return s.getExpPoint(); },
         [](GameSettings& s, int v) { s.setExpPoint(v); }, false},
        {"Stonekey", [](GameSettings& s) { return s.getStoneCnt(); },
         [](GameSettings& s, int v) { s.setStoneCnt(v); }, false},
        {"Namakokey", [](GameSettings& s) { return s.getNamakoCnt(); },
         [](GameSettings& s, int v) { s.setNamakoCnt(v); }, false},
        {"LoveValueKey", [](GameSettings& s) { return s.getLoveValue(); },
         [](GameSettings& s, int v) { s.setLoveValue(v); }, false},
        {"NextLoveGaugeValueKey", [](GameSettings& s) { return s.getNextLoveGaugeValue(); },
         [](GameSettings& s, int v) { s.setNextLoveGaugeValue(v); }, false},
        {"Review2Key", [](GameSettings& s) { return int(s.getReviewFlg()); },
         [](GameSettings& s, int v) { s.setReviewFlg(v); }, true},
        {"ReviewCntKey", [](GameSettings& s) { return s.getDispReviewCnt(); },
         [](GameSettings& s, int v) { s.setDispReviewCnt(v); }, false},
        {"BGMSoundKey", [](GameSettings& s) { return int(s.getBGMSound()); },
         [](GameSettings& s, int v) { s.setBGMSound(v); }, true},
        {"SESoundKey", [](GameSettings& s) { return int(s.getSESound()); },
         [](GameSettings& s, int v) { s.setSESound(v); }, true},
        {"Notificationkey", [](GameSettings& s) { return int(s.getNotificationFlg()); },
         [](GameSettings& s, int v) { s.setNotificationFlg(v); }, true},
        {"Tutorialkey", [](GameSettings& s) { return int(s.getTutorial()); },
         [](GameSettings& s, int v) { s.setTutorial(v); }, true},
        {"HoubiPointKey", [](GameSettings& s) { return s.getHoubiPoint(); },
         [](GameSettings& s, int v) { s.setHoubiPoint(v); }, false},
        {"MovieTicketNextCntKey", [](GameSettings& s) { return s.getMovieTicketNextCnt(); },
         [](GameSettings& s, int v) { s.setMovieTicketNextCnt(v); }, false},
        {"MovieTicketDispCntKey", [](GameSettings& s) { return s.getMovieTicketDispCnt(); },
         [](GameSettings& s, int v) { s.setMovieTicketDispCnt(v); }, false},
    };
    for (const Pair& pair : pairs) {
        // A flag is written as 1 and then 0, so whatever it held before, at least one write has to
        // change it. Numbers use 7 and 1234, neither of which is a default.
        for (int value : pair.flag ? std::vector<int>{1, 0} : std::vector<int>{7, 1234}) {
            pair.write(settings(), value);
            EXPECT_EQ(savedText(pair.key), std::to_string(value)) << pair.key;
            EXPECT_EQ(pair.read(settings()), value) << pair.key;
        }
    }

    // Values only the key-value store holds (both flag values, as some flags default to true).
    for (bool flag : {false, true}) {
        // A new run with an empty save file: the values written by the loop above are gone, and
        // the store becomes the only source.
        env.restart();
        saveGameData({});
        // All store values are planted before the reading loop starts, because its first
        // settings() call takes over every value at once.
        for (const Pair& pair : pairs) {
            if (pair.flag)
                store().setBoolForKey(pair.key, flag);
            else
                store().setIntegerForKey(pair.key, 42);
        }
        for (const Pair& pair : pairs) {
            std::string key = pair.key;
            // These two are never looked up in the store, so they keep their own defaults, 5 and
            // 0, instead of 42.
            if (key == "MovieTicketNextCntKey" || key == "MovieTicketDispCntKey")
                EXPECT_NE(pair.read(settings()), 42) << key << " is not taken over";
            else
                EXPECT_EQ(pair.read(settings()), pair.flag ? int(flag) : 42) << key;
        }
    }
}

TEST_F(GameSettingsTest, MovieTicketCountsAreNotTakenOverFromTheStore) {
    store().setIntegerForKey("MovieTicketNextCntKey", 9);
    store().setIntegerForKey("MovieTicketDispCntKey", 4);
    EXPECT_EQ(settings().getMovieTicketNextCnt(), 5);
    EXPECT_EQ(settings().getMovieTicketDispCnt(), 0);
    // Answering the default does not write it either, unlike the values in the defaults table.
    EXPECT_EQ(savedText("MovieTicketNextCntKey"), "<absent>");
}

TEST_F(GameSettingsTest, TheLoveValueNeverGoesDownBetweenTheStores) {
    saveGameData({{"LoveValueKey", "80"}});
    // The larger value wins: 80 in the file against 120 in the store gives 120, and the file is
    // raised to match.
    store().setIntegerForKey("LoveValueKey", 120);
    EXPECT_EQ(settings().getLoveValue(), 120);
    EXPECT_EQ(savedText("LoveValueKey"), "120");

    env.restart();
    saveGameData({{"LoveValueKey", "120"}});
    // The opposite case: the file's 120 stays, and the smaller value in the store is left as it
    // is.
    store().setIntegerForKey("LoveValueKey", 80);
    store().flush();
    EXPECT_EQ(settings().getLoveValue(), 120);
    EXPECT_EQ(store().getIntegerForKey("LoveValueKey"), 80);
    EXPECT_EQ(savedText("LoveValueKey"), "120");

    // Unlike other values, the store is consulted again after the move.
    store().setIntegerForKey("LoveValueKey", 121);
    EXPECT_EQ(settings().getLoveValue(), 121);
}

TEST_F(GameSettingsTest, TheLoveValueAbsentFromTheFileIsTakenOver) {
    store().setIntegerForKey("LoveValueKey", 33);
    EXPECT_EQ(settings().getLoveValue(), 33);
    EXPECT_EQ(savedText("LoveValueKey"), "33");
}

TEST_F(GameSettingsTest, NumbersAndFlagsReadWithTheEngineConversions) {
    // Numbers take the leading digits, so "12abc" gives 12 and "many" gives 0, and a value too
    // large for int stops at INT_MAX. For flags, "false" and an empty text are false, while "yes"
    // is true.
    saveGameData({{"Ticketkey", "12abc"},
                  {"Stonekey", "many"},
                  {"Namakokey", "99999999999"},
                  {"BGMSoundKey", "false"},
                  {"SESoundKey", "yes"},
                  {"OpeningFlgKey", ""}});
    EXPECT_EQ(settings().getTicketCnt(), 12);
    EXPECT_EQ(settings().getStoneCnt(), 0);
    EXPECT_EQ(settings().getNamakoCnt(), INT_MAX);
    EXPECT_FALSE(settings().getBGMSound());
    EXPECT_TRUE(settings().getSESound());
    EXPECT_FALSE(settings().getOpeningFlg());
}

// Points from a damaged file are read within 0 … 9 999 999, with a log line; the stored text
// stays until the game writes the points again.
TEST_F(GameSettingsTest, RewardPointsOutsideTheirRangeAreClampedOnRead) {
    struct Case {
        const char* stored;
        int read;
        bool logged;
    };
    // The cases sit on both sides of each limit: 9999999 and 0 pass unlogged, 10000000 and -5 are
    // pulled back to the limit and logged.
    for (const Case& c : {Case{"50000000", GameSettings::kMaxHoubiPoint, true}, Case{"9999999", 9999999, false},
                          Case{"10000000", 9999999, true}, Case{"-5", 0, true}, Case{"0", 0, false}}) {
        env.restart();
        saveGameData({{"HoubiPointKey", c.stored}});
        // Starts before the first settings() call of this run, so that a line logged while the
        // settings are made is captured too.
        eng::LogCapture log;
        EXPECT_EQ(settings().getHoubiPoint(), c.read) << c.stored;
        EXPECT_EQ(log.contains("HoubiPointKey"), c.logged) << c.stored;
        EXPECT_EQ(savedText("HoubiPointKey"), c.stored);
    }
}

TEST_F(GameSettingsTest, HouchiTypesWaitForTheCallersSave) {
    settings().setHouchiNamakoType(0, 12);
    settings().setHouchiNamakoType(1, 31);
    EXPECT_EQ(settings().getHouchiNamakoType(1), 31);
    // The setter changes memory only; the slot number becomes the suffix of the key once a save
    // writes it.
    EXPECT_EQ(savedText("NamakoTypeKey_0"), "<absent>");
    ASSERT_TRUE(settings().saveGameSettings());
    env.restart();
    EXPECT_EQ(settings().getHouchiNamakoType(0), 12);
    EXPECT_EQ(settings().getHouchiNamakoType(1), 31);
    // A slot that was never set answers 0, after a restart as well.
    EXPECT_EQ(settings().getHouchiNamakoType(2), 0);
}

TEST_F(GameSettingsTest, InMemoryMembersStartFromTheirInitialValues) {
    GameSettings& s = settings();
    // The local and China flags come from the device language, so these two lines rely on the
    // environment's default being unchanged.
    EXPECT_TRUE(s.getLocal());
    EXPECT_FALSE(s.getChinaFlg());
    EXPECT_FALSE(s.getInReviewFlg());
    EXPECT_FALSE(s.getGamePauseFlg());
    EXPECT_EQ(s.getScreenType(), "4");
    EXPECT_FALSE(s.getHuntingFlg());
    EXPECT_FALSE(s.getWideFlg());
    EXPECT_FALSE(s.getDoorOpenFlg());
    EXPECT_TRUE(s.getDialogDoneFlg());
    EXPECT_TRUE(s.getKakakuList().empty());
    EXPECT_EQ(s.getSerifuStr(), "");
    EXPECT_EQ(s.geticonAdNo(), -1);
    EXPECT_EQ(s.getBefLayerNo(), -1);
    EXPECT_EQ(s.getBodyTypeNo(), -1);
    EXPECT_EQ(s.getBaseTypeNo(), 1);
    EXPECT_TRUE(s.getTicketAnimeFlg());
    EXPECT_EQ(s.getTweetWaitFlg(), -1);
    EXPECT_FALSE(s.isiOS());
    EXPECT_FALSE(s.isiPad());
    ASSERT_NE(s.getGameDataDM(), nullptr);
}

TEST_F(GameSettingsTest, TheDeviceLanguageSelectsLocalOrChinese) {
    const struct {
        eng::LanguageType language;
        bool local, china;
    } cases[] = {
        {eng::LanguageType::Japanese, true, false},
        {eng::LanguageType::Chinese, false, true},
        {eng::LanguageType::English, false, false},
        {eng::LanguageType::Other, false, false},
    };
    for (const auto& c : cases) {
        // The language is picked up when the settings are made, so the restart has to follow the
        // change. English and other languages set neither flag.
        env.setLanguage(c.language);
        env.restart();
        EXPECT_EQ(settings().getLocal(), c.local);
        EXPECT_EQ(settings().getChinaFlg(), c.china);
    }
}

TEST_F(GameSettingsTest, InReviewFollowsTheAmazonAnswerAndIsAmazonAsksEachTime) {
    // Set before the first settings() call, because the in-review flag takes its value from the
    // host's answer at that time.
    env.host().amazon = true;
    EXPECT_TRUE(settings().getInReviewFlg());
    // Counted after the settings exist, so that questions asked during their construction are not
    // included. Each of the two isAmazon calls below must add one, which rules out a remembered
    // answer.
    size_t asked = env.host().count("isAmazon");
    EXPECT_TRUE(settings().isAmazon());
    env.host().amazon = false;
    EXPECT_FALSE(settings().isAmazon());
    EXPECT_EQ(env.host().count("isAmazon"), asked + 2);
}

// The stored seconds take the microseconds of a later clock reading, so a second that ends
// between setStTime and getTimeSpan adds up to one second: the span is checked against the
// clock read around the calls.
TEST_F(GameSettingsTest, TheIdleClockMeasuresFromTheStoredSeconds) {
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    // Keeps rounding in the double arithmetic from failing a bound.
    const double margin = 1e-3;
    for (long away : {0L, 100L}) {
        SCOPED_TRACE(away);
        timeval before{};
        gettimeofday(&before, nullptr);
        timeval start = before;
        // Moves the start into the past instead of waiting: with 100 the span must come out at
        // about 100 seconds.
        start.tv_sec -= away;
        settings().setStTime(start);
        // Only whole seconds are stored; the microseconds are lost, which is why the upper bound
        // below needs extra room.
        EXPECT_EQ(store().getStringForKey("STTimeKey"), std::to_string(start.tv_sec));
        double span = settings().getTimeSpan();
        timeval after{};
        gettimeofday(&after, nullptr);
        // Second boundaries passed between the two clock readings. Say before is 10.9 and after is
        // 11.1: the stored 10 may be read as 10.1 and give a span of 1.0, although only 0.2
        // passed. One boundary raises the limit to 1.2 plus the margin.
        double secondsEnded = static_cast<double>(after.tv_sec - before.tv_sec);
        EXPECT_GE(span, static_cast<double>(away) - margin);
        EXPECT_LE(span, static_cast<double>(away) + seconds(after) - seconds(before) + secondsEnded + margin);
        EXPECT_GE(settings().getEdTime().tv_sec, before.tv_sec);
        EXPECT_EQ(settings().getStTime().tv_sec, start.tv_sec);
    }
}

TEST_F(GameSettingsTest, DatesCompareAsIntegersAcrossMonthAndYearEnds) {
    settings().setShopDate(20231231);
    // The year holds the highest digits, so 20231231 is below 20240101 although its month and day
    // are larger.
    EXPECT_LT(settings().getShopDate(), 20240101);
    EXPECT_LT(19700101, settings().getShopDate());
}

// Adds small tables for checkVoiceEvent, which goes from a love level to its typeno and from there
// to the voice with the same typeno.
class CheckVoiceEventTest : public GameSettingsTest {
protected:
    void SetUp() override {
        // Levels 3 and 4 have no row, and type 1002 has no voice in the second table, so both
        // kinds of gap are covered. The tables are written before any test body can make the
        // settings.
        env.writeResource("LoveInfo.plist",
                          FixturePlist::table("love", {
                                                          {{"love", "0"}, {"typeno", "1000"}},
                                                          {{"love", "1"}, {"typeno", "1001"}},
                                                          {{"love", "2"}, {"typeno", "1002"}},
                                                          {{"love", "5"}, {"typeno", "1005"}},
                                                      }));
        env.writeResource("VoiceItem.plist",
                          FixturePlist::table("voice", {
                                                           {{"id", "0"}, {"typeno", "1000"}},
                                                           {{"id", "1"}, {"typeno", "1001"}},
                                                           {{"id", "5"}, {"typeno", "1005"}},
                                                       }));
    }
    // Creates a new object each time, so the tests see the saved collection and not the state of
    // an object they still hold.
    eng::ValueMap collection() { return VoiceZukanDM::create()->getDicItem(); }
};

TEST_F(CheckVoiceEventTest, UnlocksOneVoicePerLevelReached) {
    settings().setLoveValue(2);
    // Level 0 leads through type 1000 to voice 0, and level 1 through 1001 to voice 1. Each is
    // entered as ZukanID_ plus the voice id, with "0" for newly unlocked.
    settings().checkVoiceEvent();
    // Level 2 has no voice of its type; level 5 is not reached.
    EXPECT_EQ(collection(), (eng::ValueMap{{"ZukanID_0", "0"}, {"ZukanID_1", "0"}}));
}

TEST_F(CheckVoiceEventTest, KeepsVoicesAlreadyPlayed) {
    eng::RefPtr<VoiceZukanDM> existing = VoiceZukanDM::create();
    existing->getDicItem()["ZukanID_0"] = "1";
    // Has to be saved before the event runs, since the event works on a collection of its own and
    // not on this object.
    existing->writeSaveFile();
    settings().setLoveValue(120);
    settings().checkVoiceEvent();
    // Voice 0 keeps its "1" while the missing voices 1 and 5 are added with "0"; overwriting would
    // make a played voice look new.
    EXPECT_EQ(collection(), (eng::ValueMap{{"ZukanID_0", "1"}, {"ZukanID_1", "0"}, {"ZukanID_5", "0"}}));
}

TEST_F(CheckVoiceEventTest, AHugeLoveValueFromADamagedFileEndsPromptly) {
    // The text is read as INT_MAX, so counting through every level up to the love value would take
    // about two billion steps. The result must still be just the three voices of the tables.
    saveGameData({{"LoveValueKey", "99999999999"}});
    settings().checkVoiceEvent();
    EXPECT_EQ(collection().size(), 3u);
}

TEST_F(CheckVoiceEventTest, MissingTablesUnlockNothing) {
    // Overwrites the table from SetUp with text that cannot be parsed. The voice table is still
    // intact, but without levels nothing leads to a voice.
    env.writeResource("LoveInfo.plist", "not a property list");
    settings().setLoveValue(120);
    settings().checkVoiceEvent();
    EXPECT_TRUE(collection().empty());
}

}  // namespace
