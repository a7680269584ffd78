/*
 * Exercises the property list reader and writer on real files in a temporary folder and on text in
 * memory. Sample dictionaries are written and read back, hand-written XML is parsed, and broken
 * files and failing writes are provoked on purpose. A LogCapture placed just before the call under
 * test counts the log lines it causes, so its position in a test matters. The folder listing shows
 * whether a write left a temporary file behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own and removes it with its contents afterwards, so
// filesInFolder shows just what the test and the code under test put there.
class PropertyListTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/plist-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string pathOf(const std::string& name) const { return folder + "/" + name; }
    void writeRaw(const std::string& path, const std::string& contents) const {
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the function returns.
        std::ofstream(path, std::ios::binary) << contents;
    }
    std::string readRaw(const std::string& path) const {
        // The result is dereferenced unchecked, so the file must exist.
        return *FileUtils::getInstance().getStringFromFile(path);
    }
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        // directory_iterator gives no fixed order; sorting makes the lists comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder;
};

const std::string header =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

std::string plistWith(const std::string& body) {
    return header + "<plist version=\"1.0\">" + body + "</plist>\n";
}

// Repeats open and close around inner: "(", ")", depth 2 and "x" give "((x))". With an empty close
// the elements stay unclosed.
std::string nested(const std::string& open, const std::string& close, int depth, const std::string& inner) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

ValueMap sampleWithEveryKindOfText() {
    ValueMap record;
    record["name"] = "マナマコ";
    record["description"] = "砂の中でじっとしている。\n夜になると動き出す。";
    record["chinese"] = "海参图鉴，今天也很开心";
    record["fourByte"] = "🐟𠀋🦑";
    // This text already holds an escaped ampersand and a CDATA section. Both must come back as the
    // same characters, neither decoded nor escaped twice.
    record["special"] = "a & b < c > d \" e ' f &amp; <![CDATA[x]]> ]]>";
    record["spaces"] = "  padded\tand tabbed  ";
    record["blank"] = "   ";
    record["empty"] = "";
    // XML's line-end rules turn CR LF and a lone CR into LF on reading, so these texts depend on
    // the writer not storing a CR as a raw byte.
    record["lineEnds"] = "windows\r\nold mac\runix\n\r\n\r";
    std::string everyByte;
    // Bytes 1 to 255 include control characters that XML 1.0 does not allow and sequences that are
    // not valid UTF-8. The counter is an int, since an 8-bit one would never reach 256.
    for (int byte = 1; byte < 256; ++byte) everyByte += static_cast<char>(byte);
    record["everyByte"] = everyByte;
    ValueVector keywords = {Value(ValueMap{{"strong_word", Value("ナマコ")}, {"color_r", Value("255")}}),
                            Value(ValueVector{Value("1"), Value(ValueVector{}), Value(ValueMap{})})};
    record["keyword"] = keywords;
    ValueMap root;
    root["status"] = ValueVector{Value(record), Value(record)};
    root["キー & <鍵>"] = "値";
    root["key\r\nwith line end"] = "\r";
    root["emptyDict"] = ValueMap{};
    return root;
}

}  // namespace

TEST_F(PropertyListTest, RoundTripKeepsEveryTextAndStructureExactly) {
    ValueMap original = sampleWithEveryKindOfText();
    std::string path = pathOf("round.plist");
    ASSERT_TRUE(PropertyList::writeDictionary(original, path));

    // Capturing starts after the write, so the empty log speaks for the read alone.
    LogCapture capture;
    PropertyList::ReadStatus status;
    EXPECT_EQ(PropertyList::readDictionary(path, status), original);
    EXPECT_EQ(status, PropertyList::ReadStatus::Ok);
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(PropertyListTest, WriterProducesThePublishedFormat) {
    std::string text = PropertyList::serialize(
        ValueMap{{"a&b", Value("<x> & \"y\"")}, {"list", Value(ValueVector{Value("1")})}});
    // rfind limited to position 0 tests whether the text starts with this prefix.
    EXPECT_EQ(text.rfind(header + "<plist version=\"1.0\">\n\t<dict>\n\t\t<key>a&amp;b</key>\n", 0), 0u)
        << text;
    EXPECT_NE(text.find("\t\t<string>&lt;x&gt; &amp; \"y\"</string>\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t\t<array>\n\t\t\t<string>1</string>\n\t\t</array>\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\t</dict>\n</plist>"), std::string::npos) << text;
}

TEST_F(PropertyListTest, ReadsEveryScalarElementAsText) {
    // Covers the rules for turning scalars into text: true and false become 1 and 0, base64 data
    // stays encoded but loses its white space, entities and CDATA are resolved, and of two equal
    // keys the last one wins.
    std::string xml = plistWith(
        "<dict>"
        "<key>integer</key><integer>-42</integer>"
        "<key>real</key><real>0.05</real>"
        "<key>yes</key><true/>"
        "<key>no</key><false/>"
        "<key>date</key><date>2014-01-02T03:04:05Z</date>"
        "<key>data</key><data>\n\tSGVs\n\tbG8=\n</data>"
        "<key>entity</key><string>&#x1F41F;&lt;&amp;</string>"
        "<key>cdata</key><string>a<![CDATA[<b>]]>c</string>"
        "<!-- comment between entries -->"
        "<key>dup</key><string>first</string><key>dup</key><string>last</string>"
        "</dict>");
    ValueMap expected = {{"integer", Value("-42")},
                         {"real", Value("0.05")},
                         {"yes", Value("1")},
                         {"no", Value("0")},
                         {"date", Value("2014-01-02T03:04:05Z")},
                         {"data", Value("SGVsbG8=")},
                         {"entity", Value("🐟<&")},
                         {"cdata", Value("a<b>c")},
                         {"dup", Value("last")}};
    EXPECT_EQ(PropertyList::parseDictionary(xml, "scalars"), expected);
}

TEST_F(PropertyListTest, AcceptsNestingUpToTheLimit) {
    std::string xml = plistWith(nested("<dict><key>k</key>", "</dict>", 64, "<string>deep</string>"));
    ValueMap root = PropertyList::parseDictionary(xml, "deep");
    const Value* value = &root.at("k");
    // root is level 1 and value starts at level 2; 62 steps bring it to level 64, whose k holds
    // the string.
    for (int level = 2; level < 64; ++level) value = &value->asValueMap().at("k");
    EXPECT_EQ(value->asValueMap().at("k").asString(), "deep");
}

TEST_F(PropertyListTest, EveryBrokenFileGivesAnEmptyDictionaryAndOneLogLine) {
    using Status = PropertyList::ReadStatus;
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        Status status;
    };
    auto contents = [this](std::string text) {
        // The text is captured by value, since the returned function runs after the parameter is
        // gone.
        return [this, text](const std::string& p) { writeRaw(p, text); };
    };
    std::string good =
        plistWith("<dict><key>a</key><array><string>x</string><integer>1</integer></array></dict>");
    // The truncated file loses its last 20 bytes, which cuts inside the closing array tag. The
    // binary one states its length of 13 because it contains a zero byte. Dictionaries and arrays
    // count towards the same limit: one dictionary around 64 arrays makes level 65. The files
    // nested 100000 deep must be refused in the same way, without running out of stack.
    Case cases[] = {
        {"missing.plist", [](const std::string&) {}, Status::Missing},
        {"empty.plist", contents(""), Status::Broken},
        {"truncated.plist", contents(good.substr(0, good.size() - 20)), Status::Broken},
        {"binary.plist", contents(std::string("bplist00\xd1\x01\x02\x00\xff", 13)), Status::Broken},
        {"text.plist", contents("just some words"), Status::Broken},
        {"html.plist", contents("<html><body><dict/></body></html>"), Status::Broken},
        {"emptyplist.plist", contents(plistWith("")), Status::Broken},
        {"rootarray.plist", contents(plistWith("<array><string>a</string></array>")), Status::Broken},
        {"rootstring.plist", contents(plistWith("<string>a</string>")), Status::Broken},
        {"keywithoutvalue.plist", contents(plistWith("<dict><key>a</key></dict>")), Status::Broken},
        {"valuewithoutkey.plist", contents(plistWith("<dict><string>a</string></dict>")), Status::Broken},
        {"unknownelement.plist", contents(plistWith("<dict><key>a</key><color>red</color></dict>")),
         Status::Broken},
        {"depth65.plist", contents(plistWith(nested("<dict><key>k</key>", "</dict>", 65, "<true/>"))),
         Status::Broken},
        {"arrays65.plist",
         contents(plistWith("<dict><key>k</key>" + nested("<array>", "</array>", 64, "") + "</dict>")),
         Status::Broken},
        {"depth100000.plist", contents(plistWith(nested("<dict><key>k</key>", "</dict>", 100000, "<true/>"))),
         Status::Broken},
        {"unclosed100000.plist", contents(header + "<plist>" + nested("<array>", "", 100000, "")),
         Status::Broken},
        {"folder.plist", [](const std::string& p) { fs::create_directory(p); }, Status::Broken},
    };
    for (const Case& c : cases) {
        std::string path = pathOf(c.name);
        c.make(path);
        LogCapture capture;
        // Starts as Ok, which no case expects, so a reader that leaves the status unset fails the
        // check.
        Status status = Status::Ok;
        EXPECT_TRUE(PropertyList::readDictionary(path, status).empty()) << c.name;
        EXPECT_EQ(status, c.status) << c.name;
        ASSERT_EQ(capture.lines().size(), 1u) << c.name;
        EXPECT_TRUE(capture.contains(path)) << c.name << ": " << capture.lines()[0];
    }
}

TEST_F(PropertyListTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    std::string oldText = plistWith("<dict><key>old</key><string>kept</string></dict>");
    ValueMap big;
    // Over 200000 bytes of text, far more than the file size limit of 4096 bytes set in the last
    // case.
    for (int i = 0; i < 2000; ++i) big["key" + std::to_string(i)] = std::string(100, 'x');

    // One way for a write to fail. The loop runs target, lists the folder, writes and then runs
    // after, so whatever target creates counts as already there.
    struct Case {
        const char* name;
        std::function<std::string()> target;  // prepares the situation, returns the path to write
        const char* logged;                   // what the log line says is left
        std::function<void()> after = [] {};
    };
    // Only the soft limit is lowered below, so the process may raise it back to this saved value.
    // SIGXFSZ has to be ignored meanwhile: by default it ends the process, while ignored it lets
    // the write fail with an error.
    rlimit savedLimit{};
    getrlimit(RLIMIT_FSIZE, &savedLimit);
    Case cases[] = {
        {"parent is a regular file",
         [&] {
             writeRaw(pathOf("notafolder"), "x");
             return pathOf("notafolder/save.plist");
         },
         "cannot create a temporary file"},
        {"target is a folder",
         [&] {
             fs::create_directories(pathOf("taken.plist/inside"));
             return pathOf("taken.plist");
         },
         "a folder is in the way and nothing was written"},
        {"disk refuses the data",
         [&] {
             writeRaw(pathOf("save.plist"), oldText);
             signal(SIGXFSZ, SIG_IGN);
             rlimit small = savedLimit;
             small.rlim_cur = 4096;
             setrlimit(RLIMIT_FSIZE, &small);
             return pathOf("save.plist");
         },
         "the old file is kept",
         [&] {
             setrlimit(RLIMIT_FSIZE, &savedLimit);
             signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const Case& c : cases) {
        std::string path = c.target();
        auto prepared = filesInFolder();
        LogCapture capture;
        bool written = PropertyList::writeDictionary(big, path);
        // The limit holds for the whole process, so it is lifted before the checks and their
        // output.
        c.after();
        EXPECT_FALSE(written) << c.name;
        EXPECT_EQ(capture.count(path), 1u) << c.name;
        EXPECT_EQ(capture.count(c.logged), 1u) << c.name << ": " << testing::PrintToString(capture.lines());
        EXPECT_EQ(filesInFolder(), prepared) << c.name << ": a temporary file was left behind";
    }
    // The last case stored this file; the failed write must have left its text unchanged.
    EXPECT_EQ(readRaw(pathOf("save.plist")), oldText);
    EXPECT_TRUE(fs::is_directory(pathOf("taken.plist/inside")));
}

TEST_F(PropertyListTest, WriteReplacesTheWholeFile) {
    std::string path = pathOf("save.plist");
    // The first file is much larger than the second, so remains of the old contents would show in
    // the read back.
    ASSERT_TRUE(PropertyList::writeDictionary(sampleWithEveryKindOfText(), path));
    ValueMap small = {{"ZukanID_3", Value("9999")}};
    ASSERT_TRUE(PropertyList::writeDictionary(small, path));
    EXPECT_EQ(PropertyList::readDictionary(path), small);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"save.plist"});
}
