/*
 * Appends records through JsonLinesLog to files in temporary folders, then reads them back as
 * lines and parses them. The remaining tests give it paths it must refuse and check three things:
 * append returns false, the reason is logged, and nothing outside is changed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "JsonLinesLog.h"
#include "engine/base/Log.h"

namespace {

// A file that cannot be opened gives an empty list, so callers check the size before indexing.
std::vector<std::string> linesOf(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(JsonLinesLogTest, AppendsOneObjectALineWithTextIntact) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "json-lines-log-test";
    // Since the log appends, lines left by an earlier run would upset the count.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    JsonLinesLog log((folder / "a.log").string());

    ASSERT_TRUE(log.append({{"text", "「ナマコにぶつけろ！お前の本気」"}, {"id", 1}}));
    // The line break must be escaped in the file, or getline would find three lines instead of
    // two. The bytes ff fe are not valid UTF-8.
    ASSERT_TRUE(log.append({{"text", "line\nbreak \"quoted\""}, {"bad", std::string("\xff\xfe")}}));

    std::vector<std::string> lines = linesOf(folder / "a.log");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("「ナマコにぶつけろ！お前の本気」"), std::string::npos) << lines[0];
    EXPECT_EQ(nlohmann::json::parse(lines[0])["id"], 1);
    nlohmann::json second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["text"], "line\nbreak \"quoted\"");
    // Each invalid byte becomes one U+FFFD, which is EF BF BD in UTF-8, so two bytes turn into two
    // replacement characters.
    EXPECT_EQ(second["bad"], "\xEF\xBF\xBD\xEF\xBF\xBD");
    std::filesystem::remove_all(folder);
}

TEST(JsonLinesLogTest, AnUnwritableFileIsReported) {
    JsonLinesLog log("/nonexistent-folder/x.log");
    eng::LogCapture capture;
    EXPECT_FALSE(log.append({{"a", 1}}));
    EXPECT_TRUE(capture.contains("cannot append to /nonexistent-folder/x.log"));
}

// A link or a FIFO in the log's place: nothing is written through the link, nothing waits for a
// reader, and the log says why.
TEST(JsonLinesLogTest, ALinkOrAFifoInTheFilesPlaceIsNeitherFollowedNorWaitedFor) {
    namespace fs = std::filesystem;
    fs::path folder = fs::temp_directory_path() / "json-lines-log-planted";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "outside.log") << "mine\n";
    struct Case {
        std::string name;
        // Returns void because ASSERT_EQ needs that; a failed assertion leaves only the lambda.
        std::function<void(const fs::path&)> plant;
        std::string reason;
    };
    // The dangling link would give itself away by creating nothing.log if followed. A FIFO with no
    // reader blocks an ordinary open for writing, so waiting on it would hang the test.
    const std::vector<Case> cases = {
        {"link", [&](const fs::path& at) { fs::create_symlink(folder / "outside.log", at); }, "it is a link"},
        {"dangling link", [&](const fs::path& at) { fs::create_symlink(folder / "nothing.log", at); }, "it is a link"},
        {"fifo", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, "cannot append"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path at = folder / (c.name + ".log");
        c.plant(at);
        eng::LogCapture capture;
        EXPECT_FALSE(JsonLinesLog(at.string()).append({{"a", 1}}));
        EXPECT_TRUE(capture.contains(c.reason)) << (capture.lines().empty() ? "" : capture.lines()[0]);
    }
    EXPECT_EQ(linesOf(folder / "outside.log"), (std::vector<std::string>{"mine"}));
    EXPECT_FALSE(fs::exists(folder / "nothing.log"));
    fs::remove_all(folder);
}
