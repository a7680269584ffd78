// The generator run on a small fixture of authored files: voice lengths follow the "time" of
// their records, every voice type gets its eye and mouth animations, and the Ogg streams are
// mono 22050 Hz with fixed serial numbers.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/tools/assetgen/Fixture.h"
#include "tools/assetgen/OggWriter.h"

// POSIX leaves this declaration to the program; run hands it on so that the child gets the same
// environment.
extern char** environ;

namespace {

// Runs a program and waits for it, giving its exit code, or -1 when it cannot be started, cannot
// be waited for or is ended by a signal. The first argument must be the program's path, since
// posix_spawn does not search PATH.
int run(const std::vector<std::string>& args) {
    // argv needs writable character pointers, so it points into this copy, which has to live until
    // the spawn call is done.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    // The null pointer marks the end of the argument list.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Samples of an Ogg Vorbis stream: the granule position of its last page.
int64_t lastGranule(const std::string& bytes) {
    // A page starts with the 4-byte mark, a version byte and a flag byte, then the 8-byte granule
    // position: offset 6, ending at 14. A missing or cut-off page gives -1. The bytes are copied
    // as they stand, which fits little-endian machines, as Ogg stores numbers that way.
    size_t at = bytes.rfind("OggS");
    if (at == std::string::npos || at + 14 > bytes.size()) return -1;
    int64_t g = 0;
    std::memcpy(&g, bytes.data() + at + 6, sizeof g);
    return g;
}

// The serial number follows the granule position at offset 14, so the stream must hold at least 18
// bytes.
uint32_t serialOf(const std::string& bytes) {
    uint32_t s = 0;
    std::memcpy(&s, bytes.data() + 14, sizeof s);
    return s;
}

// Runs the generator once for the whole suite, as its tests only read the pack. The run's exit
// code is kept in status, and each test asserts it first, so that a failed run is reported as such
// and not as missing files.
class GeneratorRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folders are static pointers because they are made before the first fixture object
        // exists; deleting them removes the folders from disk.
        sources = new TempDir;
        pack = new TempDir;
        sources->write("VoiceItem.plist",
                       plistOf("voice",
                               "<dict><key>id</key><integer>0</integer><key>typeno</key><integer>1001</integer>"
                               "<key>word</key><string>やあ</string><key>time</key><real>3.2</real></dict>"
                               "<dict><key>id</key><integer>1</integer><key>typeno</key><integer>5000</integer>"
                               "<key>word</key><string>ありがとう</string></dict>"));
        // One time is written as a number and the other as text, so both ways of giving it are
        // covered.
        sources->write("SerifuItem.plist",
                       plistOf("serifu",
                               "<dict><key>id</key><integer>1000</integer><key>word</key><string>なまこ</string>"
                               "<key>time</key><real>1.8</real></dict>"
                               "<dict><key>id</key><integer>1012</integer><key>word</key><string>またね</string>"
                               "<key>time</key><string>4.5</string></dict>"));
        status = run({ASSETGEN_PATH, sources->path(), pack->path(), "--threads", "4"});
    }
    static void TearDownTestSuite() {
        delete sources;
        delete pack;
    }
    static TempDir* sources;
    static TempDir* pack;
    static int status;
};

TempDir* GeneratorRunTest::sources = nullptr;
TempDir* GeneratorRunTest::pack = nullptr;
// Not a success code, so the tests fail if the generator never ran.
int GeneratorRunTest::status = -1;

TEST_F(GeneratorRunTest, VoiceLengthsFollowTheirRecords) {
    ASSERT_EQ(status, 0);
    struct Case {
        const char* sound;
        double seconds;
    };
    const Case cases[] = {
        {"Vo_01", 3.2},  // voice id 0 has a time
        {"Vo_02", 2.5},  // voice id 1 has none
        {"Vo_42", 2.5},  // no record at all
        {"Vo_51", 1.8},  // speech line 1000
        {"Vo_49", 4.5},  // speech line 1012, time given as text
        {"Vo_52", 3.0},  // speech line 1001 is missing
        {"Vo_43", 3.0},  // greeting without a line
    };
    for (const Case& c : cases) {
        std::string bytes = readAll(pack->file(std::string(c.sound) + ".ogg"));
        // A missing file reads as an empty string, so this stops with the sound's name before the
        // length is compared.
        ASSERT_GT(bytes.size(), 100u) << c.sound;
        // One granule is one sample: 2.5 s at 22050 Hz must end at 55125.
        EXPECT_EQ(lastGranule(bytes), static_cast<int64_t>(c.seconds * OggWriter::kRate)) << c.sound;
    }
}

TEST_F(GeneratorRunTest, EveryVoiceTypeAndExpressionSetHasBothAnimations) {
    ASSERT_EQ(status, 0);
    std::string sheet = readAll(pack->file("Char_CharSheet.plist"));
    // Only 1001 and 5000 occur as typeno in the fixture's records; the other four sets must be
    // written without one.
    for (const char* set : {"1", "2", "3", "600007", "1001", "5000"}) {
        for (const char* kind : {"eye", "mouth"}) {
            std::string name = std::string("frame_") + kind + "_" + set;
            std::string plist = readAll(pack->file(name + ".plist"));
            ASSERT_FALSE(plist.empty()) << name;
            EXPECT_NE(plist.find("<key>" + name + "</key>"), std::string::npos) << name;
            EXPECT_NE(plist.find("<string>Char_CharSheet.plist</string>"), std::string::npos);
            // Every frame it names is in the character sheet.
            for (size_t at = plist.find("<key>spriteframe</key>"); at != std::string::npos;
                 at = plist.find("<key>spriteframe</key>", at + 1)) {
                // Skips the eight characters of "<string>", so open is the first character of the
                // frame name after the key.
                size_t open = plist.find("<string>", at) + 8;
                std::string frame = plist.substr(open, plist.find("</string>", open) - open);
                EXPECT_NE(sheet.find("<key>" + frame + "</key>"), std::string::npos) << name << " names " << frame;
            }
        }
        // The talking cycle starts on the resting mouth, the blink on open eyes.
        std::string mouth = readAll(pack->file(std::string("frame_mouth_") + set + ".plist"));
        std::string eye = readAll(pack->file(std::string("frame_eye_") + set + ".plist"));
        size_t first = mouth.find("<key>spriteframe</key>");
        EXPECT_NE(mouth.find("_002_001</string>", first), std::string::npos);
        // The suffix is eight characters long, so it must begin eight before the first closing
        // tag. A match in a later frame would lie further on and fail.
        EXPECT_EQ(mouth.find("_002_001</string>", first), mouth.find("</string>", first) - 8);
        size_t eyeFirst = eye.find("<key>spriteframe</key>");
        // The same test for the eye animation, whose first frame name must end in "_001_002".
        EXPECT_EQ(eye.find("_001_002</string>", eyeFirst), eye.find("</string>", eyeFirst) - 8);
    }
}

TEST_F(GeneratorRunTest, CopiesTheAuthoredFilesNextToThePack) {
    ASSERT_EQ(status, 0);
    // The authored files are not empty, so a copy that is missing and reads as empty fails the
    // comparison.
    EXPECT_EQ(readAll(pack->file("VoiceItem.plist")), readAll(sources->file("VoiceItem.plist")));
    EXPECT_EQ(readAll(pack->file("SerifuItem.plist")), readAll(sources->file("SerifuItem.plist")));
}

TEST(OggWriterTest, SameSamplesGiveTheSameBytesAndEverySample) {
    TempDir dir;
    // One second and 123 samples: a writer that rounds the length to whole seconds or blocks would
    // not report 22173.
    std::vector<float> samples(22050 + 123);
    // A square wave that changes sign every 50 samples, between -0.5 and 0.5.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(0.5 * ((i / 50) % 2 ? 1 : -1));
    ASSERT_TRUE(OggWriter::write(dir.file("a.ogg"), samples, 77));
    // The serial number has to be the same, since it is stored in the stream and would change the
    // bytes.
    ASSERT_TRUE(OggWriter::write(dir.file("b.ogg"), samples, 77));
    std::string a = readAll(dir.file("a.ogg")), b = readAll(dir.file("b.ogg"));
    EXPECT_EQ(a.compare(0, 4, "OggS"), 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(serialOf(a), 77u);
    EXPECT_EQ(lastGranule(a), static_cast<int64_t>(samples.size()));
    // Mono at 22050 Hz in the identification header.
    size_t id = a.find("\x01vorbis");
    ASSERT_NE(id, std::string::npos);
    // After the type byte and "vorbis", seven bytes together, come four bytes of version; the
    // channel count is therefore at 11 and the 4-byte rate at 12.
    EXPECT_EQ(static_cast<unsigned char>(a[id + 11]), 1);
    uint32_t rate = 0;
    std::memcpy(&rate, a.data() + id + 12, sizeof rate);
    EXPECT_EQ(rate, 22050u);
}

TEST(OggWriterTest, UnwritablePathFails) {
    // The parent folder does not exist, so the file cannot be opened and write must answer false.
    EXPECT_FALSE(OggWriter::write("/nonexistent-folder/x.ogg", std::vector<float>(100, 0.0f), 1));
}

}  // namespace
