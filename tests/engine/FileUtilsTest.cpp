/*
 * Exercises FileUtils on real files in a temporary folder: finding resources, reading, atomic
 * writes with their observer, moving broken files aside, and serving resources from a package
 * through a ResourceReader. FileUtils is a singleton, so the resource root, writable path,
 * observer and reader that a test sets are shared by the whole process. The fixture therefore
 * saves the root, and removes the reader and the folder after each test. Files are prepared with
 * writeRaw, which goes around FileUtils, so that its own writing is not needed to test its
 * reading.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/ResourceReader.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test; the singleton's folders are put back afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be an array of our
        // own and not a pointer to a literal.
        char pattern[] = "/tmp/fileutils-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = std::string(pattern) + "/";
        // Must be read before the test body sets a root of its own, since TearDown puts this value
        // back.
        savedRoot = files.getResourceRoot();
    }
    void TearDown() override {
        // The singleton outlives the test, and a reader left in it would answer for resources in
        // later tests.
        files.setResourceReader(nullptr);
        files.setResourceRoot(savedRoot);
        fs::remove_all(folder);
    }
    void writeRaw(const std::string& path, const std::string& contents) const {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read at once.
        std::ofstream(path, std::ios::binary) << contents;
    }

    FileUtils& files = FileUtils::getInstance();
    std::string folder;
    std::string savedRoot;
};

}  // namespace

TEST_F(FileUtilsTest, FindsResourcesByPlainName) {
    fs::create_directories(folder + "res/sub");
    writeRaw(folder + "res/BGM_100.ogg", "ogg");
    writeRaw(folder + "res/sub/frame.png", "png");
    // The root is given without a closing slash; the paths below show that one is put in when
    // names are joined.
    files.setResourceRoot(folder + "res");

    EXPECT_EQ(files.fullPathForFilename("BGM_100.ogg"), folder + "res/BGM_100.ogg");
    EXPECT_EQ(files.fullPathForFilename("sub/frame.png"), folder + "res/sub/frame.png");
    // An absolute path comes back unchanged if the file is there, and as an empty string if it is
    // not.
    EXPECT_EQ(files.fullPathForFilename(folder + "res/BGM_100.ogg"), folder + "res/BGM_100.ogg");
    EXPECT_EQ(files.fullPathForFilename("missing.png"), "");
    EXPECT_EQ(files.fullPathForFilename(folder + "missing.png"), "");
    EXPECT_EQ(files.fullPathForFilename("sub"), "") << "a folder is not a resource";
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_TRUE(files.isFileExist("BGM_100.ogg"));
    EXPECT_FALSE(files.isFileExist("sub"));
    EXPECT_EQ(files.getStringFromFile("sub/frame.png"), "png");
}

TEST_F(FileUtilsTest, WritablePathIsCreatedWithParentsAndEndsWithSlash) {
    std::string nestedFolder = folder + "a/b/c";
    files.setWritablePath(nestedFolder);
    EXPECT_EQ(files.getWritablePath(), nestedFolder + "/");
    EXPECT_TRUE(fs::is_directory(nestedFolder));
    // A slash that is already there is not doubled.
    files.setWritablePath(folder + "d/");
    EXPECT_EQ(files.getWritablePath(), folder + "d/");
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndAnswersNothingForUnreadableOnes) {
    // The length is explicit because the first byte is NUL, at which a plain literal would end.
    // The bytes test that reading neither stops at NUL nor converts text.
    std::string binary("\x00\x01\xff\xfe text \xe3\x83\x8a", 12);
    writeRaw(folder + "blob", binary);
    auto data = files.getDataFromFile(folder + "blob");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), binary);
    writeRaw(folder + "empty", "");
    // An empty file gives an empty string, which is different from the missing value an unreadable
    // one gives.
    EXPECT_EQ(files.getStringFromFile(folder + "empty"), "");

    LogCapture capture;
    EXPECT_FALSE(files.getDataFromFile(folder + "missing").has_value());
    EXPECT_FALSE(files.getStringFromFile(folder).has_value()) << "a folder cannot be read as a file";
    // Failing to read is an ordinary answer for the caller to handle, so nothing is logged.
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(FileUtilsTest, AtomicWriteReplacesContentsAndKeepsOnlyTheTarget) {
    std::string path = folder + "save.svd";
    // The first contents are longer than the second, so a write that did not replace the whole
    // file would leave a tail behind.
    ASSERT_TRUE(files.writeFileAtomically(path, "first, longer contents"));
    ASSERT_TRUE(files.writeFileAtomically(path, "second"));
    EXPECT_EQ(files.getStringFromFile(path), "second");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    // A single entry shows that no temporary file stays beside the target.
    EXPECT_EQ(entries, 1);
}

// The browser copies the data folder to its storage after each write: it must hear of every
// replaced file, once it holds the new contents, and of nothing that failed.
TEST_F(FileUtilsTest, TheWriteObserverHearsOfEachReplacedFileOnceItHoldsTheNewContents) {
    std::string path = folder + "save.svd";
    std::vector<std::string> told;
    files.setWriteObserver([&](const std::string& written) {
        // The observer reads the file itself while it is being told, so the recorded text proves
        // that the new contents are already in place at that moment.
        told.push_back(written + "=" + files.getStringFromFile(written).value_or("(unreadable)"));
    });
    EXPECT_TRUE(files.writeFileAtomically(path, "first"));
    {
        LogCapture capture;
        // The write fails because the parent folder does not exist and is not created for it; the
        // observer must not hear of this one.
        EXPECT_FALSE(files.writeFileAtomically(folder + "no-such-folder/other.svd", "lost"));
    }
    EXPECT_TRUE(files.writeFileAtomically(path, "second"));
    // The observer holds a reference to the local list, so it has to be removed before the test
    // ends. The third write then goes unrecorded.
    files.setWriteObserver(nullptr);
    EXPECT_TRUE(files.writeFileAtomically(path, "third"));
    EXPECT_EQ(told, (std::vector<std::string>{path + "=first", path + "=second"}));
}

TEST_F(FileUtilsTest, MoveAsideTakesTheFirstFreeNumberAndKeepsTheContents) {
    std::string path = folder + "UserDefault.plist";
    // Number 1 is taken, so the file must move to 2 and the older one must not be overwritten.
    writeRaw(path + ".broken-1", "older broken file");
    writeRaw(path, "garbage");

    EXPECT_EQ(files.moveAside(path), path + ".broken-2");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(files.getStringFromFile(path + ".broken-1"), "older broken file");
    EXPECT_EQ(files.getStringFromFile(path + ".broken-2"), "garbage");

    LogCapture capture;
    EXPECT_EQ(files.moveAside(path), "") << "nothing left to move";
    // The failed move is reported in exactly one log line that names the path.
    EXPECT_EQ(capture.count(path), 1u);
}

// A folder the user gives as a relative path means the same folder for the whole run: the
// current directory when it was set, for reads and writes alike, whatever is resolved later.
TEST_F(FileUtilsTest, RelativeFoldersAreTakenFromTheCurrentDirectoryOnce) {
    fs::create_directories(folder + "work/res");
    writeRaw(folder + "work/res/table.plist", "<plist/>");
    // The current directory belongs to the whole process, so it is remembered here and put back.
    fs::path previous = fs::current_path();
    fs::current_path(folder + "work");
    files.setResourceRoot("./res/");
    files.setWritablePath("data");
    // Going back before anything is looked up is the point of the test: a path still kept as
    // relative would now lead to another folder.
    fs::current_path(previous);

    EXPECT_EQ(files.getResourceRoot(), folder + "work/res/");
    std::string table = files.fullPathForFilename("table.plist");
    EXPECT_EQ(table, folder + "work/res/table.plist");
    EXPECT_EQ(files.getStringFromFile(table), "<plist/>") << "a found path is found again when read";
    EXPECT_EQ(files.getWritablePath(), folder + "work/data/");
    std::string save = files.getWritablePath() + "save.svd";
    ASSERT_TRUE(files.writeFileAtomically(save, "kept"));
    EXPECT_TRUE(files.isFileExist(save));
    EXPECT_EQ(files.getStringFromFile(save), "kept");
}

// A write that was killed between making its temporary file and renaming it leaves that file
// behind; the next write of the same target removes it and nothing else.
TEST_F(FileUtilsTest, AWriteRemovesTheTemporaryFilesEarlierWritesOfItsTargetLeft) {
    std::string path = folder + "jp.game.GameData.svd";
    // The names differ in one respect each. Six letters or digits after ".tmp-" mark a leftover of
    // this target; "notours" has seven, the ZukanItem file belongs to another target, and "folder"
    // has the right six but is a directory.
    writeRaw(path + ".tmp-a1B2c3", "half written");
    writeRaw(path + ".tmp-Zz9Yy8", "half written");
    writeRaw(path + ".tmp-notours", "not of our pattern");
    writeRaw(folder + "jp.game.ZukanItem.svd.tmp-a1B2c3", "another target's");
    fs::create_directories(path + ".tmp-folder");

    ASSERT_TRUE(files.writeFileAtomically(path, "new"));
    EXPECT_FALSE(fs::exists(path + ".tmp-a1B2c3"));
    EXPECT_FALSE(fs::exists(path + ".tmp-Zz9Yy8"));
    EXPECT_TRUE(fs::exists(path + ".tmp-notours"));
    EXPECT_TRUE(fs::exists(folder + "jp.game.ZukanItem.svd.tmp-a1B2c3"));
    EXPECT_TRUE(fs::is_directory(path + ".tmp-folder"));
    EXPECT_EQ(files.getStringFromFile(path), "new");
}

namespace {

// An application package in memory: the names it holds and the names asked for.
class PackageReader : public ResourceReader {
public:
    std::map<std::string, std::string> files;
    // Filled by both exists and read, for misses as well as hits, so an empty list proves that the
    // package was not consulted at all.
    std::vector<std::string> asked;
    bool exists(const std::string& name) override {
        asked.push_back(name);
        return files.count(name) > 0;
    }
    std::optional<std::vector<unsigned char>> read(const std::string& name) override {
        asked.push_back(name);
        auto found = files.find(name);
        if (found == files.end()) return std::nullopt;
        return std::vector<unsigned char>(found->second.begin(), found->second.end());
    }
};

}  // namespace

// With a reader, resources by plain name come from the package only; files given by an absolute
// path, such as everything in the writable folder, are never looked for there.
TEST_F(FileUtilsTest, AResourceReaderServesPlainNamesAndNothingElse) {
    fs::create_directories(folder + "res");
    writeRaw(folder + "res/only-in-folder.png", "folder");
    files.setResourceRoot(folder + "res");
    auto package = std::make_unique<PackageReader>();
    // Ownership moves to FileUtils below, so this plain pointer is kept for looking inside; it
    // must not be used once the reader has been replaced.
    PackageReader* reader = package.get();
    reader->files["table.plist"] =
        "<plist version=\"1.0\"><dict><key>answer</key><string>42</string></dict></plist>";
    files.setResourceReader(std::move(package));

    // A packaged resource has no folder, so its full path is the plain name, and reading by that
    // name goes to the reader again.
    EXPECT_EQ(files.fullPathForFilename("table.plist"), "table.plist");
    EXPECT_EQ(PropertyList::readDictionary(files.fullPathForFilename("table.plist")),
              (ValueMap{{"answer", Value("42")}}));
    EXPECT_EQ(files.fullPathForFilename("only-in-folder.png"), "") << "the folder is not consulted";
    LogCapture capture;
    PropertyList::ReadStatus status;
    PropertyList::readDictionary("missing.plist", status);
    EXPECT_EQ(status, PropertyList::ReadStatus::Missing);

    files.setWritablePath(folder + "data");
    std::string save = files.getWritablePath() + "save.svd";
    ASSERT_TRUE(files.writeFileAtomically(save, "kept"));
    // The lookups above were recorded too, so the list is emptied to count only those for the save
    // file.
    reader->asked.clear();
    EXPECT_TRUE(files.isFileExist(save));
    EXPECT_EQ(files.getStringFromFile(save), "kept");
    EXPECT_TRUE(reader->asked.empty()) << testing::PrintToString(reader->asked);
    files.setResourceReader(nullptr);
    // The resource root set before the reader came was kept, and it is used again once the reader
    // is gone.
    EXPECT_EQ(files.fullPathForFilename("only-in-folder.png"), folder + "res/only-in-folder.png");
}
