/*
 * Kills a saving process at random moments and checks that the store files still hold one whole
 * generation. The parent forks a child that saves rising generations to four stores and reports
 * completed saves through a pipe. After the kill, the last report for a store fixes the two
 * generations its file may hold, and the one found is carried into the next round. Temporary files
 * beside the stores show whether kills landed during writes and whether leftovers pile up.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GameTestEnvironment.h"
#include "core/GameSettings.h"
#include "core/SaveFileDM.h"
#include "core/VoiceZukanDM.h"
#include "core/ZukanDM.h"
#include "engine/base/PropertyList.h"
#include "engine/base/UserDefault.h"

namespace fs = std::filesystem;

namespace {

// The four stores a save writes, each holding one whole value: every key of its group carries
// the same generation number, so a torn or mixed file shows as keys that disagree.
enum Store { KeyValueStore, GameData, Collection, Voices, kStoreCount };

struct StoreLayout {
    const char* name;
    std::vector<std::string> keys;
};

// Numbers are not padded: a count of 32 gives the prefix followed by 0 up to 31.
std::vector<std::string> numberedKeys(const std::string& prefix, int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
    return keys;
}

// The rows are indexed by the Store value, so they must stay in the enum's order.
const StoreLayout& layout(int store) {
    static const StoreLayout layouts[kStoreCount] = {
        {"key-value store", numberedKeys("KillTestKey_", 10)},
        {"game data", {"Ticketkey"}},
        {"collection", numberedKeys("ZukanID_", 32)},
        {"voices", numberedKeys("ZukanID_", 42)},
    };
    return layouts[store];
}

std::string pathOf(int store) {
    switch (store) {
        case KeyValueStore: return eng::UserDefault::filePath();
        case GameData: return SaveFileDM::savePath("GameData");
        case Collection: return SaveFileDM::savePath("ZukanItem");
        default: return SaveFileDM::savePath("VoiceZukanItem");
    }
}

// Sent through the pipe as raw bytes, which works because both ends are the same program after a
// fork. At 8 bytes it is well below the size up to which pipe writes are atomic, so a kill cannot
// leave half a record.
struct Report {
    int32_t store;
    int32_t generation;
};

// Saves every store with one generation number, in the game's own ways (the key-value store's
// flush, a settings setter, the save-file objects), and reports each save that completed.
class Saver {
public:
    Saver() : _collection(ZukanDM::create()), _voices(VoiceZukanDM::create()) {}

    // A report follows its save, so a kill between the two leaves the file one generation ahead of
    // the last report. The check therefore has to accept the next generation too. A flush or file
    // write that returns false is not reported.
    void saveGeneration(int generation, int reportFd) {
        std::string text = std::to_string(generation);
        eng::UserDefault& store = eng::UserDefault::getInstance();
        for (const std::string& key : layout(KeyValueStore).keys) store.setIntegerForKey(key, generation);
        if (store.flush()) report(reportFd, KeyValueStore, generation);
        // The setter has to store the number as given: the children's generations start at
        // 1000000, far above the 9999 at which addTicket stops.
        GameSettings::sharedSettings()->setTicketCnt(generation);
        report(reportFd, GameData, generation);
        for (const std::string& key : layout(Collection).keys) _collection->getDicItem()[key] = eng::Value(text);
        if (_collection->writeSaveFile()) report(reportFd, Collection, generation);
        for (const std::string& key : layout(Voices).keys) _voices->getDicItem()[key] = eng::Value(text);
        if (_voices->writeSaveFile()) report(reportFd, Voices, generation);
    }

private:
    static void report(int fd, int store, int generation) {
        // A negative descriptor turns reporting off, for saves made by the test process itself.
        if (fd < 0) return;
        Report record{store, generation};
        // Ends the child without running the exit handlers it inherited from the parent. The
        // parent then sees a normal exit instead of a signal and fails the round.
        if (::write(fd, &record, sizeof record) != sizeof record) ::_exit(3);
    }

    eng::RefPtr<ZukanDM> _collection;
    eng::RefPtr<VoiceZukanDM> _voices;
};

// The child: starts like a new process and saves generation after generation until killed.
[[noreturn]] void saveUntilKilled(int firstGeneration, int reportFd) {
    // The fork copied the parent's singletons; dropping them makes the child start from the files
    // instead of inherited memory.
    GameSettings::purgeSharedSettings();
    eng::UserDefault::destroyInstance();
    Saver saver;
    for (int generation = firstGeneration;; ++generation) saver.saveGeneration(generation, reportFd);
}

// The generation a store's file holds; a failure message when it does not parse or its keys
// disagree.
struct FileState {
    // Empty exactly when fault is set, so the value may be read once fault is known to be empty.
    std::optional<int> generation;
    std::string fault;
};

FileState readGeneration(int store) {
    eng::PropertyList::ReadStatus status;
    eng::ValueMap values = eng::PropertyList::readDictionary(pathOf(store), status);
    if (status != eng::PropertyList::ReadStatus::Ok) return {std::nullopt, "does not parse"};
    std::optional<int> generation;
    for (const std::string& key : layout(store).keys) {
        auto it = values.find(key);
        if (it == values.end()) return {std::nullopt, "lacks " + key};
        // Compares with the key before it: values 5, 5, 4 are reported as torn at the third key.
        if (generation && *generation != it->second.asInt()) return {std::nullopt, "is torn at " + key};
        generation = it->second.asInt();
    }
    return {generation, ""};
}

// Counts files in the store's directory whose names begin with the store file's name and ".tmp-";
// rfind with position 0 matches only at the start.
size_t temporariesOf(int store) {
    fs::path file = pathOf(store);
    std::string prefix = file.filename().string() + ".tmp-";
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) ++count;
    return count;
}

// Reads up to the end of the pipe, which comes only when no write end is open. The caller must
// have closed its own and waited for the child, or this would block.
std::vector<Report> readReports(int fd) {
    std::vector<Report> reports;
    Report record;
    while (::read(fd, &record, sizeof record) == sizeof record) reports.push_back(record);
    return reports;
}

}  // namespace

TEST(KillMidSaveTest, AfterEachKillEveryFileHoldsTheOldOrTheNewWholeValueAndNoTemporaryPilesUp) {
    GameTestEnvironment environment;
    constexpr int kKills = 300;
    constexpr auto kTimeBudget = std::chrono::seconds(90);
    // Spaces the children's ranges so that they do not meet: the first starts at 1000000 and the
    // 300th at 300000000, which still fits an int.
    constexpr int kGenerationsPerChild = 1000000;

    // Generation 0 of every store, saved by this process; timing it sets the range of kill moments.
    auto roundStart = std::chrono::steady_clock::now();
    Saver().saveGeneration(0, -1);
    auto roundTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - roundStart);
    // Delays reach three times the measured round, but at least 2000 microseconds: a round of 5000
    // gives 0 to 15000, one of 400 gives 0 to 2000.
    std::uniform_int_distribution<long> killDelay(0, std::max<long>(2000, 3 * roundTime.count()));

    // The fixed seed repeats the same random sequence in each run, though where a kill lands still
    // depends on scheduling.
    std::mt19937 random(20);
    std::vector<int> known(kStoreCount, 0);
    int kills = 0, killsDuringAWrite = 0;
    auto start = std::chrono::steady_clock::now();
    for (; kills < kKills && std::chrono::steady_clock::now() - start < kTimeBudget; ++kills) {
        int firstGeneration = (kills + 1) * kGenerationsPerChild;
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            // Does not return, so the child never reaches the parent's checks below.
            saveUntilKilled(firstGeneration, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(killDelay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child has been waited for, nothing writes to the files any more and its end of
        // the pipe is closed.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself (status " << status << ")";
        std::vector<Report> reports = readReports(pipeFds[0]);
        ::close(pipeFds[0]);

        bool temporaryLeft = false;
        for (int store = 0; store < kStoreCount; ++store) {
            std::optional<int> lastSaved;
            for (const Report& report : reports)
                if (report.store == store) lastSaved = report.generation;
            // If the third child, starting at 3000000, last reported 3000004, the file may hold
            // 3000004 or 3000005. With no report it may hold what the previous round found, or
            // 3000000.
            int old = lastSaved ? *lastSaved : known[store];
            int next = lastSaved ? *lastSaved + 1 : firstGeneration;
            FileState state = readGeneration(store);
            ASSERT_TRUE(state.fault.empty()) << "kill " << kills << ": the " << layout(store).name << " " << state.fault;
            ASSERT_TRUE(*state.generation == old || *state.generation == next)
                << "kill " << kills << ": the " << layout(store).name << " holds generation " << *state.generation
                << ", neither the old " << old << " nor the new " << next;
            // Keeps what the file really holds, which may be the unreported next generation, as
            // the old value for a later child killed before its first report.
            known[store] = *state.generation;
            size_t temporaries = temporariesOf(store);
            temporaryLeft = temporaryLeft || temporaries > 0;
            // At most the one of the write that was killed and one of a write killed before it.
            ASSERT_LE(temporaries, 2u) << "kill " << kills << ": temporary files pile up beside the "
                                       << layout(store).name;
        }
        if (temporaryLeft) ++killsDuringAWrite;
    }
    EXPECT_GE(kills, 100) << "too few kills in the time";
    // Without a kill inside a write, the rounds would have tested only the quiet moments between
    // saves.
    EXPECT_GT(killsDuringAWrite, 0) << "no kill landed during a write";

    // The next whole save, by a new process, leaves no temporary file behind.
    environment.restart();
    // Generation 1 is lower than any a child saved, so finding it afterwards proves that this save
    // replaced the contents.
    Saver().saveGeneration(1, -1);
    for (int store = 0; store < kStoreCount; ++store) {
        EXPECT_EQ(readGeneration(store).generation, 1) << layout(store).name;
        EXPECT_EQ(temporariesOf(store), 0u) << "stale temporary files beside the " << layout(store).name;
    }
    RecordProperty("kills", kills);
    RecordProperty("killsDuringAWrite", killsDuringAWrite);
    std::printf("%d kills, %d during a write\n", kills, killsDuringAWrite);
}
