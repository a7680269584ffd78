#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameCoreTest.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/ScreenRoutes.h"
#include "engine/base/PropertyList.h"

namespace {

using Route = ScreenRoutes::Route;

// A route answers its newest member, as a live-screen pointer does: an older screen still alive
// does not take over when the newest goes.
TEST(ScreenRoutesTest, TheNewestMemberAnswersUntilItGoes) {
    std::vector<std::string> calls;
    EXPECT_FALSE(ScreenRoutes::call(Route::MovieAdDone));
    auto older = std::make_unique<ScreenRoutes::Membership>(Route::MovieAdDone, [&] { calls.push_back("older"); });
    auto newer = std::make_unique<ScreenRoutes::Membership>(Route::MovieAdDone, [&] { calls.push_back("newer"); });
    EXPECT_TRUE(ScreenRoutes::call(Route::MovieAdDone));
    newer.reset();
    EXPECT_FALSE(ScreenRoutes::hasMember(Route::MovieAdDone));
    EXPECT_FALSE(ScreenRoutes::call(Route::MovieAdDone));
    EXPECT_EQ(calls, (std::vector<std::string>{"newer"}));
}

class SaveOrderTest : public GameCoreTest {};

// Saving the game asks each screen that holds copies to write them, in the game's order, with the
// settings between the hunting screens and the collections.
TEST_F(SaveOrderTest, SavingTheGameWritesTheScreensCopiesInOrder) {
    std::vector<std::string> writes;
    // A value held in memory until the settings are saved; each write notes whether the settings'
    // save file held it yet.
    GameSettings::sharedSettings()->setHouchiNamakoType(0, 7);
    auto write = [&](const std::string& what) {
        eng::ValueMap saved = eng::PropertyList::readDictionary(env.savePath("GameData"));
        bool settingsSaved = saved.count("NamakoTypeKey_0") && saved["NamakoTypeKey_0"].asInt() == 7;
        writes.push_back(what + (settingsSaved ? " after the settings" : ""));
    };
    ScreenRoutes::Membership panel(Route::SaveAffectionPanel, [&] { write("panel"); });
    ScreenRoutes::Membership pager(Route::SaveEncyclopedia, [&] { write("pager"); });
    ScreenRoutes::Membership secret(Route::SaveSecretGround, [&] { write("secret ground"); });
    ScreenRoutes::Membership hunt(Route::SaveHuntField, [&] { write("hunt field"); });

    GSUtil::sharedGSUtil()->saveGameData();

    EXPECT_EQ(writes, (std::vector<std::string>{"hunt field", "secret ground", "pager after the settings",
                                                "panel after the settings"}));
}

}  // namespace
