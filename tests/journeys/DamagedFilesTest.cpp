#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Journey.h"
#include "core/GameSettings.h"
#include "core/ShopValueDM.h"
#include "core/UtilCom.h"
#include "core/VoiceZukanDM.h"
#include "core/ZukanDM.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/UserDefault.h"

namespace fs = std::filesystem;

namespace {

const std::string kPackage = "com.namakogame.app";

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}

std::string entry(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>\n";
}

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write(const fs::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

// One stored file of the game, with an entry that must survive whatever befalls another entry.
struct StoredFile {
    std::string fileName;
    std::string keptKey;
    std::string keptValue;
    std::string damagedKey;
};

const std::vector<StoredFile>& storedFiles() {
    static const std::vector<StoredFile> files = {
        {kPackage + ".GameData.svd", "LoveValueKey", "44", "Ticketkey"},
        {kPackage + ".ZukanItem.svd", "ZukanID_2", "5", "ZukanID_1"},
        {kPackage + ".VoiceZukanItem.svd", "ZukanID_2", "1", "ZukanID_1"},
        {kPackage + ".ShopValueItem.svd", "ShopValue_1", "¥360", "ShopValue_0"},
        {"UserDefault.plist", "KeepKey", "kept", "TutorialFlgKey"},
    };
    return files;
}

// Every store as a player who has played a while has it.
void writeHealthyStores(const fs::path& data) {
    for (const StoredFile& file : storedFiles())
        write(data / file.fileName, plist(entry(file.keptKey, file.keptValue) + entry(file.damagedKey, "1")));
}

std::string valueIn(const fs::path& path, const std::string& key) {
    eng::ValueMap values = eng::PropertyList::parseDictionary(contentsOf(path), path.string());
    auto it = values.find(key);
    return it == values.end() ? "" : it->second.asString();
}

std::vector<fs::path> filesNamed(const fs::path& folder, const std::string& fragment) {
    std::vector<fs::path> found;
    for (const auto& item : fs::directory_iterator(folder))
        if (item.path().filename().string().find(fragment) != std::string::npos) found.push_back(item.path());
    return found;
}

// What a case does to the files, and the limits the game then runs under. `logged` is what the
// log must say besides the file's name; `keptAside`, when given, checks what was kept as
// "<file>.broken-1" (else the kept entry must still be in the file).
struct Damage {
    enum class Limit { None, ReadOnlyFolder, FullDisk };
    std::string name;
    std::function<void(const fs::path& data, const StoredFile& file)> apply;
    Limit limit = Limit::None;
    std::string logged = {};
    // A store that could not be read is kept aside under a new name: what the aside file holds.
    std::function<void(const fs::path& aside)> keptAside = {};
    // Otherwise the store stays in its place: what it still holds there (by default the value of
    // its kept key).
    std::function<void(const fs::path& data, const StoredFile& file)> keptInPlace = {};
};

// The game played headless for a few seconds, sent to the background (it saves) and back, then
// every save file opened and written again as the screens that hold them do. Runs in a child
// process so that the folder and disk limits apply to the game alone.
struct Outcome {
    int exitCode = -1;
    std::string log;
};

Outcome playOn(Journey& journey, Damage::Limit limit) {
    journey.with({"--seed", "3"})
        .last("play",
              "wait 3.6\n"
              "tap 160 200\n"
              "wait 2\n"
              "background\n"
              "foreground\n"
              "tap 160 240\n"
              "wait 1");
    const std::string data = journey.dataFolder();
    RecordingHost& host = journey.environment().host();
    int logPipe[2];
    if (::pipe(logPipe) != 0) return {};
    pid_t child = ::fork();
    if (child == 0) {
        ::close(logPipe[0]);
        if (::dup2(logPipe[1], STDERR_FILENO) < 0) ::_exit(90);
        if (limit == Damage::Limit::ReadOnlyFolder && ::geteuid() == 0) {
            // Permissions bind a player, not root: play as nobody.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(91);
        }
        if (limit == Damage::Limit::FullDisk) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit tiny{16, 16};
            if (::setrlimit(RLIMIT_FSIZE, &tiny) != 0) ::_exit(92);
        }
        int code = journey.launch();
        host.packageName = kPackage;
        UtilCom::setHost(&host);
        eng::FileUtils::getInstance().setWritablePath(data);
        eng::UserDefault::destroyInstance();
        GameSettings::purgeSharedSettings();
        GameSettings::sharedSettings()->saveGameSettings();
        ZukanDM::create()->writeSaveFile();
        VoiceZukanDM::create()->writeSaveFile();
        ShopValueDM::create()->writeSaveFile();
        eng::UserDefault::getInstance().flush();
        std::fflush(stderr);
        ::_exit(code);
    }
    ::close(logPipe[1]);
    std::string log;
    char buffer[4096];
    for (ssize_t n; (n = ::read(logPipe[0], buffer, sizeof buffer)) > 0;) log.append(buffer, static_cast<size_t>(n));
    ::close(logPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), log};
}

}  // namespace

TEST(DamagedFilesTest, EachDamagedStoreIsLoggedTheGamePlaysOnAndNothingIsLostThatCouldBeKept) {
    const std::string garbage = std::string("\x89\x00\xff<plist><dict><key>", 20) + "broken";
    // Valid, but more than any play writes: 2.5 MB of keys.
    std::string manyKeys;
    for (int i = 0; manyKeys.size() < 2'500'000; ++i) manyKeys += entry("Key_" + std::to_string(i), "1");
    auto sameBytes = [](const std::string& bytes) {
        return [bytes](const fs::path& aside) { EXPECT_EQ(contentsOf(aside), bytes); };
    };
    auto replacedBy = [](const std::function<void(const fs::path&)>& make) {
        return [make](const fs::path& data, const StoredFile& file) {
            fs::remove(data / file.fileName);
            make(data / file.fileName);
        };
    };
    const std::vector<Damage> damages = {
        {"garbage", [&](const fs::path& data, const StoredFile& file) { write(data / file.fileName, garbage); },
         Damage::Limit::None, "is not a readable property list", sameBytes(garbage)},
        {"zero length", [](const fs::path& data, const StoredFile& file) { write(data / file.fileName, ""); },
         Damage::Limit::None, "is not a readable property list", sameBytes("")},
        {"a folder in its place",
         [](const fs::path& data, const StoredFile& file) {
             fs::remove(data / file.fileName);
             fs::create_directory(data / file.fileName);
             write(data / file.fileName / "keep.txt", "mine");
         },
         Damage::Limit::None, "is a folder, not a regular file", {},
         [](const fs::path& data, const StoredFile& file) {
             EXPECT_EQ(contentsOf(data / file.fileName / "keep.txt"), "mine");
         }},
        {"values of the wrong type",
         [](const fs::path& data, const StoredFile& file) {
             write(data / file.fileName,
                   plist(entry(file.keptKey, file.keptValue) + "<key>" + file.damagedKey + "</key><dict><key>x</key><array/></dict>\n"));
         }},
        {"values of absurd size",
         [](const fs::path& data, const StoredFile& file) {
             write(data / file.fileName,
                   plist(entry(file.keptKey, file.keptValue) + entry(file.damagedKey, "99999999999999999999999") +
                         entry("Absurd_1", "-2147483649") + entry("Absurd_2", std::string(1 << 20, '7'))));
         }},
        {"larger than any store the game writes",
         [&](const fs::path& data, const StoredFile& file) {
             write(data / file.fileName, plist(entry(file.keptKey, file.keptValue) + manyKeys));
         },
         Damage::Limit::None, "is larger than 2097152 bytes",
         [](const fs::path& aside) { EXPECT_GT(fs::file_size(aside), 2'500'000u); }},
        {"a FIFO in its place", replacedBy([](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }),
         Damage::Limit::None, "is not a regular file",
         [](const fs::path& aside) { EXPECT_TRUE(fs::is_fifo(fs::symlink_status(aside))); }},
        {"a link to /dev/zero in its place", replacedBy([](const fs::path& path) { fs::create_symlink("/dev/zero", path); }),
         Damage::Limit::None, "is not a regular file",
         [](const fs::path& aside) { EXPECT_EQ(fs::read_symlink(aside), "/dev/zero"); }},
        {"a read-only writable folder", [](const fs::path&, const StoredFile&) {}, Damage::Limit::ReadOnlyFolder},
        {"a full disk", [](const fs::path&, const StoredFile&) {}, Damage::Limit::FullDisk},
    };

    int caseNumber = 0;
    for (const Damage& damage : damages) {
        for (const StoredFile& file : storedFiles()) {
            bool folderWide = damage.limit != Damage::Limit::None;
            if (folderWide && &file != &storedFiles().front()) continue;  // one run covers every file
            SCOPED_TRACE(damage.name + (folderWide ? "" : " for " + file.fileName));
            Journey journey("damaged-" + std::to_string(++caseNumber), "ja");
            // The child may play as nobody: the test folders must be open to it.
            const fs::path writable = fs::path(journey.environment().writableDir()).parent_path();
            fs::permissions(writable.parent_path(), fs::perms(0755));
            fs::permissions(writable, fs::perms(0755));
            const fs::path data = journey.dataFolder();
            fs::create_directories(data);
            writeHealthyStores(data);
            damage.apply(data, file);
            if (damage.limit == Damage::Limit::ReadOnlyFolder) fs::permissions(data, fs::perms(0555));

            Outcome outcome = playOn(journey, damage.limit);
            fs::permissions(data, fs::perms(0755));
            EXPECT_EQ(outcome.exitCode, 0) << outcome.log;

            if (folderWide) {
                // Nothing could be written: every store keeps what it held, and the log says so.
                for (const StoredFile& stored : storedFiles()) {
                    EXPECT_EQ(valueIn(data / stored.fileName, stored.keptKey), stored.keptValue) << stored.fileName;
                    EXPECT_NE(outcome.log.find(stored.fileName), std::string::npos) << stored.fileName << "\n" << outcome.log;
                }
                EXPECT_NE(outcome.log.find("save Failed:"), std::string::npos) << outcome.log;
            } else {
                EXPECT_NE(outcome.log.find(file.fileName), std::string::npos) << outcome.log;
                EXPECT_NE(outcome.log.find(damage.logged), std::string::npos) << outcome.log;
                if (damage.keptAside) {
                    std::vector<fs::path> aside = filesNamed(data, file.fileName + ".broken-");
                    EXPECT_EQ(aside.size(), 1u);
                    if (!aside.empty()) damage.keptAside(aside[0]);
                    // The store was started anew and saved as a file of its own.
                    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / file.fileName)));
                } else if (damage.keptInPlace) {
                    damage.keptInPlace(data, file);
                } else {
                    EXPECT_EQ(valueIn(data / file.fileName, file.keptKey), file.keptValue);
                }
                // The other stores are untouched by one file's damage.
                for (const StoredFile& other : storedFiles()) {
                    if (&other == &file) continue;
                    EXPECT_EQ(valueIn(data / other.fileName, other.keptKey), other.keptValue) << other.fileName;
                }
            }
            EXPECT_TRUE(filesNamed(data, ".tmp-").empty()) << "a temporary file was left behind";
        }
    }
}
