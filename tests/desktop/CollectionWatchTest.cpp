/*
 * Drives CollectionWatch over two save files, the encyclopedia's catches and the voices, which
 * plist() builds from key and value pairs. For each case a first check() sets the baseline, the
 * files are rewritten, and a second check() must return an empty text for play or name the loss.
 * The order matters, because a loss can only be seen against an earlier look.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CollectionWatch.h"
#include "GameTestEnvironment.h"
#include "core/SaveFileDM.h"

namespace {

// Keys and values go in unescaped, so they must not contain XML characters such as < or &.
std::string plist(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string body;
    for (const auto& [key, value] : entries) body += "<key>" + key + "</key><string>" + value + "</string>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

}  // namespace

// The random player's judge: after a first look at the collection, each change below is either
// play (more catches, a present, a voice played) or a loss it must name.
TEST(CollectionWatchTest, NamesEveryLossAndLetsPlayThrough) {
    struct Case {
        const char* change;
        std::string catches;
        std::string voices;
        std::string loss;  // "" when the change is play
    };
    const std::string before = plist({{"ZukanID_1", "5"}, {"ZukanID_2", "9999"}});
    const std::string voicesBefore = plist({{"ZukanID_0", "0"}});
    // A count that drops to 0 while its key stays is a present, but a drop from 5 to 3, or a key
    // that disappears, is a loss.
    const std::vector<Case> cases = {
        {"nothing", before, voicesBefore, ""},
        {"a catch more and a new kind", plist({{"ZukanID_1", "6"}, {"ZukanID_2", "9999"}, {"ZukanID_3", "1"}}), voicesBefore, ""},
        {"a present empties a kind", plist({{"ZukanID_1", "0"}, {"ZukanID_2", "9999"}}), voicesBefore, ""},
        {"a voice played", before, plist({{"ZukanID_0", "1"}}), ""},
        {"catches fall", plist({{"ZukanID_1", "3"}, {"ZukanID_2", "9999"}}), voicesBefore, "ZukanID_1 fell from 5 to 3"},
        {"a kind vanishes", plist({{"ZukanID_2", "9999"}}), voicesBefore, "ZukanID_1 was caught and is no longer"},
        {"a voice vanishes", before, plist({}), "the voice ZukanID_0 was unlocked and is gone"},
        {"the encyclopedia breaks", "<plist><dict>", voicesBefore, "the encyclopedia save file cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        GameTestEnvironment environment;
        auto write = [&](const std::string& catches, const std::string& voices) {
            // The substr cuts the writable folder off the front of the save path, because
            // writeWritable is given the name inside that folder.
            environment.writeWritable(SaveFileDM::savePath("ZukanItem").substr(environment.writableDir().size()), catches);
            environment.writeWritable(SaveFileDM::savePath("VoiceZukanItem").substr(environment.writableDir().size()), voices);
        };
        write(before, voicesBefore);
        CollectionWatch watch;
        ASSERT_EQ(watch.check(), "");
        write(c.catches, c.voices);
        std::string loss = watch.check();
        // The expected loss may be just a part of the message.
        if (c.loss.empty()) EXPECT_EQ(loss, "");
        else EXPECT_NE(loss.find(c.loss), std::string::npos) << loss;
    }
}
