/*
 * Checks the names, fonts and texts GameLanguage picks for each language. The two-argument form of
 * named gets the language from the caller; the other calls follow the China flag of the shared
 * GameSettings, which the second test sets both ways.
 */
#include <gtest/gtest.h>

#include "GameCoreTest.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"

namespace {

class GameLanguageTest : public GameCoreTest {};

// Chinese variants add "_ch" before the extension, or at the end of a name without one.
TEST_F(GameLanguageTest, ChineseVariantsAddTheSuffixBeforeTheExtension) {
    struct Case {
        const char* name;
        const char* chinese;
    };
    const Case cases[] = {{"Title_4.png", "Title_4_ch.png"},
                          {"NamakoItem", "NamakoItem_ch"},
                          {"page1_howto.png", "page1_howto_ch.png"},
                          {"prof_bg_iPhone5.png", "prof_bg_iPhone5_ch.png"}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameLanguage::named(c.name, false), c.name);
        // The suffix goes in front of the extension even when the name already has underscores.
        EXPECT_EQ(GameLanguage::named(c.name, true), c.chinese);
    }
}

TEST_F(GameLanguageTest, TheSettingsChooseTheFontTheTextsAndThePictures) {
    GameSettings::sharedSettings()->setChinaFlg(false);
    EXPECT_EQ(GameLanguage::gameFont(), "FontGame.fnt");
    EXPECT_EQ(GameLanguage::text("処理中…", "处理中…"), "処理中…");
    EXPECT_EQ(GameLanguage::named("Title_4.png"), "Title_4.png");
    // The flag changes on the living settings without a restart, so the next answers must follow
    // it and not an earlier choice.
    GameSettings::sharedSettings()->setChinaFlg(true);
    EXPECT_EQ(GameLanguage::gameFont(), "FontGameCH.fnt");
    EXPECT_EQ(GameLanguage::text("処理中…", "处理中…"), "处理中…");
    EXPECT_EQ(GameLanguage::named("Title_4.png"), "Title_4_ch.png");
}

}  // namespace
