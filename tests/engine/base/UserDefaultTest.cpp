/*
 * Tests the key-value store that is kept in memory and saved to UserDefault.plist in the writable
 * folder. Values are set on the single instance, flush writes them out, and destroying the
 * instance makes the next getInstance read the file again, which is how the tests imitate a
 * restart. They also cover an unreadable file, which is renamed and kept, and a flush that cannot
 * write.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/UserDefault.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh writable folder and a store read from it.
class UserDefaultTest : public ::testing::Test {
protected:
    // An instance left from an earlier test would still hold that test's values, so it is dropped,
    // and the next getInstance reads from the new folder. The path ends in a slash because file
    // names are appended to it directly.
    void SetUp() override {
        char pattern[] = "/tmp/userdefault-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = std::string(pattern) + "/";
        FileUtils::getInstance().setWritablePath(folder);
        UserDefault::destroyInstance();
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        fs::remove_all(folder);
    }
    // Values that were not flushed are lost here. References obtained from getInstance before this
    // call must not be used afterwards.
    static void restart() { UserDefault::destroyInstance(); }
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder;
};

}  // namespace

TEST_F(UserDefaultTest, AbsentKeysAnswerTheirDefaults) {
    UserDefault& store = UserDefault::getInstance();
    EXPECT_FALSE(store.hasKey("TicketDatekey"));
    EXPECT_EQ(store.getIntegerForKey("TicketDatekey", 19700101), 19700101);
    EXPECT_TRUE(store.getBoolForKey("FirstKey", true));
    EXPECT_EQ(store.getStringForKey("STTimeKey", "0"), "0");
    EXPECT_EQ(UserDefault::filePath(), folder + "UserDefault.plist");
    EXPECT_TRUE(filesInFolder().empty()) << "reading alone writes nothing";
}

TEST_F(UserDefaultTest, FlushedValuesSurviveARestartAsDecimalText) {
    UserDefault& store = UserDefault::getInstance();
    store.setBoolForKey("TutorialFlgKey", true);
    store.setBoolForKey("FirstKey", false);
    store.setIntegerForKey("PopupKey", -12);
    store.setIntegerForKey("ShopDatekey", 20240131);
    store.setStringForKey("STTimeKey", "ナマコ & <海参> 🐟");
    ASSERT_TRUE(store.flush());

    restart();
    UserDefault& again = UserDefault::getInstance();
    EXPECT_TRUE(again.getBoolForKey("TutorialFlgKey"));
    // The default passed in is true, so false can only come from the stored value.
    EXPECT_FALSE(again.getBoolForKey("FirstKey", true));
    EXPECT_EQ(again.getIntegerForKey("PopupKey"), -12);
    EXPECT_EQ(again.getIntegerForKey("ShopDatekey"), 20240131);
    EXPECT_EQ(again.getStringForKey("STTimeKey"), "ナマコ & <海参> 🐟");

    // Reads the file without going through the store, to see the text that was written and not a
    // converted value.
    ValueMap onDisk = PropertyList::readDictionary(UserDefault::filePath());
    EXPECT_EQ(onDisk.at("TutorialFlgKey").asString(), "1");
    EXPECT_EQ(onDisk.at("FirstKey").asString(), "0");
    EXPECT_EQ(onDisk.at("PopupKey").asString(), "-12");
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"UserDefault.plist"});
}

TEST_F(UserDefaultTest, UnflushedValuesAreLostOnRestart) {
    UserDefault::getInstance().setIntegerForKey("PopupKey", 1);
    ASSERT_TRUE(UserDefault::getInstance().flush());
    UserDefault::getInstance().setIntegerForKey("PopupKey", 2);
    restart();
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("PopupKey"), 1);
}

TEST_F(UserDefaultTest, UnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The text breaks off inside a string, so the 3 must not be taken over as a value.
    const std::string broken = "<?xml version=\"1.0\"?><plist><dict><key>PopupKey</key><string>3";
    std::ofstream(folder + "UserDefault.plist", std::ios::binary) << broken;

    LogCapture capture;
    UserDefault& store = UserDefault::getInstance();
    EXPECT_FALSE(store.hasKey("PopupKey"));
    EXPECT_EQ(capture.count("kept as " + folder + "UserDefault.plist.broken-1"), 1u);
    EXPECT_EQ(FileUtils::getInstance().getStringFromFile(folder + "UserDefault.plist.broken-1"), broken);

    // The renamed file must not keep a new one from being saved: both exist in the end.
    store.setIntegerForKey("PopupKey", 4);
    ASSERT_TRUE(store.flush());
    restart();
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("PopupKey"), 4);
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"UserDefault.plist", "UserDefault.plist.broken-1"}));
}

TEST_F(UserDefaultTest, FailedFlushLogsAndKeepsTheValuesInMemory) {
    fs::create_directories(folder + "UserDefault.plist/occupied");  // the file's place is taken by a folder
    UserDefault& store = UserDefault::getInstance();
    store.setIntegerForKey("PopupKey", 5);

    // Capturing starts after the store was opened, so the line found comes from flush.
    LogCapture capture;
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(capture.contains("UserDefault: flush failed"));
    EXPECT_EQ(store.getIntegerForKey("PopupKey"), 5);
    EXPECT_TRUE(fs::is_directory(folder + "UserDefault.plist/occupied"));
}
