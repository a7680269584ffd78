/*
 * Checks with a table of folder and name pairs how PackagedName::inside joins and normalises a
 * name, and that it gives nothing when the result would leave the permitted area.
 */
#include <gtest/gtest.h>

#include "engine/base/PackagedName.h"

using eng::PackagedName;

TEST(PackagedNameTest, NamesResolveInsideThePackAndNeverLeaveIt) {
    // The limit depends on the folder. With a relative one, ".." may climb as far as the resource
    // root; with an absolute one, it may not leave the folder itself.
    struct Case {
        const char* folder;
        const char* name;
        std::optional<std::string> resolved;
    } cases[] = {
        {"", "page.png", "page.png"},
        {"fonts/", "page.png", "fonts/page.png"},
        {"fonts/", "./sub//page.png", "fonts/sub/page.png"},
        {"fonts/", "../images/page.png", "images/page.png"},   // elsewhere in the pack
        {"fonts/", "sub/../../page.png", "page.png"},
        {"fonts/", "../../page.png", std::nullopt},            // above the resource root
        {"", "../page.png", std::nullopt},
        {"", "../../../../etc/passwd", std::nullopt},
        {"", "a/../../etc/passwd", std::nullopt},
        {"fonts/", "/etc/passwd", std::nullopt},               // absolute
        {"", "", std::nullopt},
        {"/data/pack/", "page.png", "/data/pack/page.png"},
        {"/data/pack/", "sub/../page.png", "/data/pack/page.png"},
        {"/data/pack/", "../page.png", std::nullopt},          // above the naming file's folder
        {"../", "page.png", std::nullopt},                     // a folder already outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
        EXPECT_EQ(PackagedName::inside(c.folder, c.name), c.resolved);
    }
    // The folder keeps its closing slash, the form in which inside takes it above.
    EXPECT_EQ(PackagedName::folderOf("fonts/a.fnt"), "fonts/");
    EXPECT_EQ(PackagedName::folderOf("a.fnt"), "");
}
