/*
 * Keeps the README's table of host methods equal to the list in HostMethods::all, and checks that
 * list for duplicates and empty descriptions. One helper renders the list as Markdown, another
 * cuts the present table out from between two markers, and the two texts must match exactly, row
 * order and spacing included.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "HostMethods.h"

namespace {

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is kept.
std::string className(const char* classPath) {
    std::string path = classPath;
    return path.substr(path.find_last_of('/') + 1);
}

// The README's table of the Java side, as the list of host methods gives it.
std::string tableOfHostMethods() {
    std::string table =
        "| Class | Method | JNI signature | What the host does | When the class lacks it |\n"
        "|---|---|---|---|---|\n";
    for (const HostMethod* method : HostMethods::all) {
        table += "| `" + className(method->classPath) + "` | `" + method->name + "` | `" + method->signature +
                 "` | " + method->purpose + " | " + method->whenMissing + " |\n";
    }
    return table;
}

std::string readmeTable() {
    // A file that cannot be opened reads as empty text, so the markers are missing and the
    // comparison fails.
    std::ifstream file(README_PATH);
    std::stringstream text;
    text << file.rdbuf();
    const std::string readme = text.str();
    const std::string begin = "<!-- host methods: made from proj.android/jni/HostMethods.h -->\n";
    const std::string end = "<!-- end of host methods -->";
    size_t from = readme.find(begin);
    size_t to = readme.find(end);
    if (from == std::string::npos || to == std::string::npos || to < from) return "";
    from += begin.size();
    return readme.substr(from, to - from);
}

}  // namespace

TEST(HostMethodsTest, EachMethodIsListedOnce) {
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    for (const HostMethod* method : HostMethods::all) {
        // The signature is part of the key, so overloads of one name may both be listed.
        EXPECT_TRUE(seen.insert({method->classPath, method->name, method->signature}).second)
            << method->name << method->signature;
        EXPECT_NE(std::string(method->purpose), "");
        EXPECT_NE(std::string(method->whenMissing), "");
    }
}

// The table in the README is the list of the code: on a change, paste the expected table there.
TEST(HostMethodsTest, TheReadmeTableIsTheCodesList) {
    EXPECT_EQ(readmeTable(), tableOfHostMethods()) << "expected between the markers in README.md:\n"
                                                   << tableOfHostMethods();
}
