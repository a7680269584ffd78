/*
 * Checks that the log writes each JSON object on a line of its own, keeps the text readable, and
 * reports a file it cannot write.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "JsonLinesLog.h"
#include "engine/base/Log.h"

namespace {

std::vector<std::string> linesOf(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(JsonLinesLogTest, AppendsOneObjectALineWithTextIntact) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "json-lines-log-test";
    // The log appends, so lines left by an interrupted run would spoil the count of two.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    JsonLinesLog log((folder / "a.log").string());

    ASSERT_TRUE(log.append({{"text", "「ナマコにぶつけろ！お前の本気」"}, {"id", 1}}));
    // The line break has to be escaped, or the object would spread over two lines. The bytes FF
    // and FE are not valid UTF-8, and each comes back as the replacement character U+FFFD, encoded
    // as EF BF BD.
    ASSERT_TRUE(log.append({{"text", "line\nbreak \"quoted\""}, {"bad", std::string("\xff\xfe")}}));

    std::vector<std::string> lines = linesOf(folder / "a.log");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("「ナマコにぶつけろ！お前の本気」"), std::string::npos) << lines[0];
    EXPECT_EQ(nlohmann::json::parse(lines[0])["id"], 1);
    nlohmann::json second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["text"], "line\nbreak \"quoted\"");
    EXPECT_EQ(second["bad"], "\xEF\xBF\xBD\xEF\xBF\xBD");
    std::filesystem::remove_all(folder);
}

TEST(JsonLinesLogTest, AnUnwritableFileIsReported) {
    JsonLinesLog log("/nonexistent-folder/x.log");
    eng::LogCapture capture;
    EXPECT_FALSE(log.append({{"a", 1}}));
    EXPECT_TRUE(capture.contains("cannot append to /nonexistent-folder/x.log"));
}
