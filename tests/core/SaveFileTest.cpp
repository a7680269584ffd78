/*
 * Checks how the save objects turn their in-memory dictionary into a file in the writable folder
 * and back. A save object reads its file when it is created and writes the whole dictionary on
 * writeSaveFile, so tests prepare the folder first, create the object next and then look at the
 * disk. The failure cases cover a blocked write, unreadable content and a package name that cannot
 * be part of a file name. Whenever a test changes the package name it restarts the environment,
 * since the host is asked for the name once.
 */
#include <filesystem>
#include <string>

#include "GameCoreTest.h"
#include "core/GameDataDM.h"
#include "core/GameSettings.h"
#include "core/ShopValueDM.h"
#include "core/VoiceZukanDM.h"
#include "core/ZukanDM.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"

namespace {

namespace fs = std::filesystem;

class SaveFileTest : public GameCoreTest {
protected:
    // Reads the file directly and not through a save object, so a check sees what is on disk and
    // not what is in memory.
    eng::ValueMap fileContents(const std::string& baseName) {
        return eng::PropertyList::readDictionary(env.savePath(baseName));
    }
    // Files of the writable folder whose name starts with prefix.
    int filesStartingWith(const std::string& prefix) {
        int found = 0;
        for (const auto& entry : fs::directory_iterator(env.writableDir())) {
            // Searching backwards from position 0 can match only at the start of the name. An
            // empty prefix matches every entry, which a later test uses to prove the folder empty.
            if (entry.path().filename().string().rfind(prefix, 0) == 0) ++found;
        }
        return found;
    }
};

TEST_F(SaveFileTest, EachFileIsNamedAfterPackageAndBaseName) {
    // The capture starts before the objects are created because loading is what could log.
    eng::LogCapture log;
    eng::RefPtr<ZukanDM> zukan = ZukanDM::create();
    eng::RefPtr<VoiceZukanDM> voices = VoiceZukanDM::create();
    eng::RefPtr<ShopValueDM> shop = ShopValueDM::create();
    eng::RefPtr<GameDataDM> data = GameDataDM::create();
    for (SaveFileDM* file : {static_cast<SaveFileDM*>(zukan), static_cast<SaveFileDM*>(voices),
                             static_cast<SaveFileDM*>(shop), static_cast<SaveFileDM*>(data)}) {
        EXPECT_TRUE(file->getDicItem().empty());
        file->getDicItem()["ZukanID_1"] = "1";
        // A first start has no files yet: that is not worth a log line.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_TRUE(file->writeSaveFile());
    }
    for (const char* name : {"jp.test.game.ZukanItem.svd", "jp.test.game.VoiceZukanItem.svd",
                             "jp.test.game.ShopValueItem.svd", "jp.test.game.GameData.svd"}) {
        EXPECT_TRUE(env.writableExists(name)) << name;
    }
}

TEST_F(SaveFileTest, WrittenDictionaryLoadsBackAfterARestart) {
    eng::RefPtr<ZukanDM> zukan = ZukanDM::create();
    zukan->getDicItem()["ZukanID_3"] = "9999";
    zukan->getDicItem()["ZukanID_4"] = "0";
    ASSERT_TRUE(zukan->writeSaveFile());
    env.restart();
    // The object made before the restart still holds the expected values, while the new one can
    // have them only from the file.
    EXPECT_EQ(ZukanDM::create()->getDicItem(), zukan->getDicItem());
    // Numbers are stored as string elements, so the text of the file is part of what is fixed
    // here.
    EXPECT_NE(env.readWritable("jp.test.game.ZukanItem.svd").find("<string>9999</string>"),
              std::string::npos);
}

TEST_F(SaveFileTest, TheLastWriterOfTwoCopiesWins) {
    eng::RefPtr<VoiceZukanDM> first = VoiceZukanDM::create();
    // Both copies load before either is written, so neither knows the other's key. Writes do not
    // merge: the second file holds just ZukanID_2, and ZukanID_1 is lost.
    eng::RefPtr<VoiceZukanDM> second = VoiceZukanDM::create();
    first->getDicItem()["ZukanID_1"] = "0";
    second->getDicItem()["ZukanID_2"] = "1";
    first->writeSaveFile();
    second->writeSaveFile();
    EXPECT_EQ(fileContents("VoiceZukanItem"), (eng::ValueMap{{"ZukanID_2", "1"}}));
}

TEST_F(SaveFileTest, AFailedWriteLogsTheFullPathAndKeepsMemory) {
    eng::RefPtr<ZukanDM> zukan = ZukanDM::create();
    // A folder where the file should be: the rename cannot replace it.
    fs::create_directory(env.savePath("ZukanItem"));
    zukan->getDicItem()["ZukanID_1"] = "5";
    eng::LogCapture log;
    EXPECT_FALSE(zukan->writeSaveFile());
    EXPECT_TRUE(log.contains("save Failed:" + env.savePath("ZukanItem")));
    // A failed write leaves the dictionary as it was, so a later save can still write the value.
    EXPECT_EQ(zukan->getDicItem().at("ZukanID_1").asString(), "5");
}

TEST_F(SaveFileTest, ASettingsSetterWhoseWriteFailsKeepsTheValueInMemory) {
    GameSettings* settings = GameSettings::sharedSettings();
    // A folder in the way of the file the settings wrote when they were made.
    fs::remove(env.savePath("GameData"));
    // The folder can be made only after the file of that name is gone, and the file exists only
    // once the settings have been created; the three steps cannot change places.
    fs::create_directory(env.savePath("GameData"));
    eng::LogCapture log;
    // The setter saves by itself: the failure is logged although the test does not ask for a save.
    settings->setTicketCnt(42);
    EXPECT_EQ(settings->getTicketCnt(), 42);
    EXPECT_TRUE(log.contains("save Failed:" + env.savePath("GameData")));
}

TEST_F(SaveFileTest, AnUnreadableFileIsKeptAsideNotOverwritten) {
    // A property list that breaks off in the middle of a string element.
    const std::string garbage = "<plist><dict><key>ZukanID_1</key><string>12";
    env.writeWritable("jp.test.game.ZukanItem.svd", garbage);
    eng::RefPtr<ZukanDM> zukan = ZukanDM::create();
    EXPECT_TRUE(zukan->getDicItem().empty());
    zukan->getDicItem()["ZukanID_2"] = "1";
    ASSERT_TRUE(zukan->writeSaveFile());

    EXPECT_EQ(fileContents("ZukanItem"), (eng::ValueMap{{"ZukanID_2", "1"}}));
    // Only the start of the aside name is checked, because more may follow it. There must be
    // exactly one such file, holding the original bytes, even after a save has put a new file in
    // the old place.
    ASSERT_EQ(filesStartingWith("jp.test.game.ZukanItem.svd.broken"), 1);
    for (const auto& entry : fs::directory_iterator(env.writableDir())) {
        std::string name = entry.path().filename().string();
        if (name.rfind("jp.test.game.ZukanItem.svd.broken", 0) == 0) {
            EXPECT_EQ(env.readWritable(name), garbage);
        }
    }
}

// The aside name is longer than the folder allows, so the rename fails: the log says so instead
// of naming a file that does not exist.
TEST_F(SaveFileTest, AnUnreadableFileThatCannotBeMovedAsideIsReportedAsSuch) {
    // With the 14 characters of ".ZukanItem.svd" the name is 254 long, which still fits the usual
    // limit of 255. The ending added for the aside copy does not.
    env.host().packageName = std::string(240, 'p');
    env.restart();
    env.writeWritable(env.host().packageName + ".ZukanItem.svd", "not a property list");
    eng::LogCapture log;
    EXPECT_TRUE(ZukanDM::create()->getDicItem().empty());
    EXPECT_TRUE(log.contains("could not be moved aside; the next save replaces it"));
    EXPECT_FALSE(log.contains("kept as"));
    // The unreadable file is still in its old place, as the log line says, until a save replaces
    // it.
    EXPECT_TRUE(fs::exists(env.savePath("ZukanItem")));
}

// Every save forms its file name from the package identifier; the host is asked for it once.
TEST_F(SaveFileTest, ThePackageNameIsAskedOfTheHostOnce) {
    GameSettings* settings = GameSettings::sharedSettings();
    // Each of these setters saves, and so does the ZukanDM below, yet the count of host calls
    // stays at one.
    settings->setTicketCnt(3);
    settings->setHoubiPoint(20);
    ZukanDM::create()->writeSaveFile();
    EXPECT_EQ(env.host().count("getPackageName"), 1u);
    EXPECT_TRUE(env.writableExists("jp.test.game.GameData.svd"));
    EXPECT_TRUE(env.writableExists("jp.test.game.ZukanItem.svd"));
}

TEST_F(SaveFileTest, APackageNameThatWouldLeaveTheFolderIsNotUsed) {
    // A suffix per run: the rejection of one name is logged once per process.
    static int run = 0;
    const std::string suffix = std::to_string(++run);
    // The length is given for the name with a zero byte because the string would otherwise end at
    // that byte and be a plain "a".
    const std::string unsafe[] = {"../outside", "a/b", "a\\b", "..", "pkg\n", std::string("a\0b", 3), "/abs"};
    for (const std::string& name : unsafe) {
        env.host().packageName = name + suffix;
        env.restart();
        eng::LogCapture log;
        eng::RefPtr<GameDataDM> data = GameDataDM::create();
        data->getDicItem()["Ticketkey"] = "1";
        ASSERT_TRUE(data->writeSaveFile());
        // The second write uses the rejected name again and must not add another log line.
        data->writeSaveFile();
        // A rejected name is replaced by "app", so the data is still saved, inside the folder.
        EXPECT_EQ(SaveFileDM::savePath("GameData"), env.writableDir() + "app.GameData.svd");
        EXPECT_EQ(log.count("package name unusable"), 1u);
        // Removed so that the next name starts from an empty folder and the count after the loop
        // can be zero.
        fs::remove(env.writableDir() + "app.GameData.svd");
    }
    // The writable path ends in a slash, so the first parent_path drops just that and the second
    // reaches the folder above, where "../outside" would have put the file.
    EXPECT_FALSE(fs::exists(fs::path(env.writableDir()).parent_path().parent_path() /
                            ("outside" + suffix + ".GameData.svd")));
    EXPECT_EQ(filesStartingWith(""), 0);
}

TEST_F(SaveFileTest, AnEmptyPackageNameGivesANameStartingWithTheDot) {
    env.host().packageName = "";
    env.restart();
    // An empty name is accepted as it is and does not fall back to "app", unlike the names in the
    // test above.
    EXPECT_EQ(SaveFileDM::savePath("ZukanItem"), env.writableDir() + ".ZukanItem.svd");
}

}  // namespace
