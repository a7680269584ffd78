// The game core's two hot spots:
//  - a settings setter, which rewrites the whole "GameData" save file of about 50 entries
//    atomically (temporary file, fsync, rename, fsync of the folder) on the main thread, beside
//    an in-memory update of the same value; Google Benchmark's Time column is the wall time,
//    CPU the process's CPU time, and fsyncs_per_call counts the fsync calls (this program
//    stands in for the C library's fsync to count them);
//  - loading the largest master table (about 300 speech records with Japanese text and
//    keywords) beside a bare property-list read of the same file.
#include <dlfcn.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/Host.h"
#include "core/SaveFileDM.h"
#include "core/SerifuDM.h"
#include "core/UtilCom.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"

namespace {

long fsyncCalls = 0;

}  // namespace

// Counts, then forwards to the C library's fsync.
extern "C" int fsync(int fd) noexcept {
    ++fsyncCalls;
    static auto* real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace {

constexpr int kSpeechRecords = 300;
constexpr int kLeftNamako = 35;

class BenchHost : public Host {
public:
    std::string getPackageName() override { return "jp.bench.game"; }
};

// Keyword entries of record i: shaped like the shipped table (one keyword on about every other
// line), or heavy (one to three on every line).
int keywordCount(int i, bool heavy) {
    return heavy ? 1 + i % 3 : (i % 2 == 0 ? 1 : 0);
}

eng::ValueMap speechRecord(int i, bool heavy) {
    int id = i < 200 ? i : 100000 + i;
    eng::ValueMap record{{"id", eng::Value(id)},
                         {"love", eng::Value(i % 3 == 0   ? 40
                                             : i % 3 == 1 ? 60
                                                          : 90)},
                         {"word", "よう。今日もなまこ日和だな。……まあいい、入れ。" + std::to_string(i)},
                         {"time", "2.0"}};
    eng::ValueVector keywords;
    for (int k = 0; k < keywordCount(i, heavy); ++k) {
        keywords.emplace_back(eng::ValueMap{{"strong_word", "なまこ" + std::to_string(k)},
                                            {"color_r", eng::Value(255)},
                                            {"color_g", eng::Value(120 + k)},
                                            {"color_b", eng::Value(180)}});
    }
    if (!keywords.empty()) record["keyword"] = eng::Value(std::move(keywords));
    return record;
}

void writeSpeechTable(const std::string& path, bool heavy) {
    eng::ValueVector records;
    for (int i = 0; i < kSpeechRecords; ++i) records.emplace_back(speechRecord(i, heavy));
    eng::PropertyList::writeDictionary({{"serifu", eng::Value(std::move(records))}}, path);
}

// A writable folder with a filled "GameData" file and a resource folder with the speech table.
class Fixture {
public:
    Fixture() {
        char pattern[] = "/tmp/bench-core-XXXXXX";
        folder = mkdtemp(pattern);
        eng::FileUtils::getInstance().setWritablePath(folder);
        UtilCom::setHost(&host);

        realistic = folder + "/realistic/";
        heavy = folder + "/heavy/";
        std::filesystem::create_directories(realistic);
        std::filesystem::create_directories(heavy);
        writeSpeechTable(realistic + "SerifuItem.plist", false);
        writeSpeechTable(heavy + "SerifuItem.plist", true);

        GameSettings* settings = GameSettings::sharedSettings();
        settings->getTicketCnt();
        settings->getOpeningFlg();
        settings->getVoiceCompFlg();
        settings->getExpPoint();
        settings->getStoneCnt();
        settings->getNamakoCnt();
        settings->getLoveValue();
        settings->getNextLoveGaugeValue();
        settings->getReviewFlg();
        settings->getDispReviewCnt();
        settings->getBGMSound();
        settings->getSESound();
        settings->getNotificationFlg();
        settings->getTutorial();
        settings->getHoubiPoint();
        for (int i = 0; i < kLeftNamako; ++i) settings->setHouchiNamakoType(i, i % 32);
        settings->saveGameSettings();
    }
    ~Fixture() {
        UtilCom::setHost(nullptr);
        std::filesystem::remove_all(folder);
    }

    BenchHost host;
    std::string folder;
    std::string realistic;  // resource folders of the two speech tables
    std::string heavy;
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// Argument 0: the table shaped like the shipped one; 1: the heavy one.
const std::string& speechFolder(const benchmark::State& state) {
    return state.range(0) == 0 ? fixture().realistic : fixture().heavy;
}

void SettingsSetter(benchmark::State& state) {
    fixture();
    GameSettings* settings = GameSettings::sharedSettings();
    state.counters["entries"] = static_cast<double>(settings->getGameDataDM()->getDicItem().size());
    int tickets = 0;
    long fsyncsBefore = fsyncCalls;
    for (auto _ : state) settings->setTicketCnt(++tickets % 9999);
    state.counters["fsyncs_per_call"] = double(fsyncCalls - fsyncsBefore) / double(state.iterations());
}
BENCHMARK(SettingsSetter)->Unit(benchmark::kMicrosecond);

// The same value put into the save file's dictionary in memory, nothing written.
void InMemoryUpdateOfTheSameValue(benchmark::State& state) {
    fixture();
    eng::ValueMap& values = GameSettings::sharedSettings()->getGameDataDM()->getDicItem();
    int tickets = 0;
    long fsyncsBefore = fsyncCalls;
    for (auto _ : state) {
        values["Ticketkey"] = eng::Value(std::to_string(++tickets % 9999));
        benchmark::DoNotOptimize(values);
    }
    state.counters["fsyncs_per_call"] = double(fsyncCalls - fsyncsBefore) / double(state.iterations());
}
BENCHMARK(InMemoryUpdateOfTheSameValue)->Unit(benchmark::kMicrosecond);

void BareAtomicWriteOfGameData(benchmark::State& state) {
    fixture();
    std::string path = SaveFileDM::savePath("GameData");
    std::string text =
        eng::PropertyList::serialize(GameSettings::sharedSettings()->getGameDataDM()->getDicItem());
    for (auto _ : state)
        benchmark::DoNotOptimize(eng::FileUtils::getInstance().writeFileAtomically(path, text));
}
BENCHMARK(BareAtomicWriteOfGameData)->Unit(benchmark::kMicrosecond);

void SpeechTableLoad(benchmark::State& state) {
    eng::FileUtils::getInstance().setResourceRoot(speechFolder(state));
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(speechFolder(state) + "SerifuItem.plist"));
    for (auto _ : state) {
        eng::RefPtr<SerifuDM> table = SerifuDM::create();
        benchmark::DoNotOptimize(table->getSerifuInfo(199));
    }
    state.SetItemsProcessed(state.iterations() * kSpeechRecords);
}
BENCHMARK(SpeechTableLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The speech table the game ships (the largest authored master table).
void ShippedSpeechTableLoad(benchmark::State& state) {
    eng::FileUtils::getInstance().setResourceRoot(NAMAKO_SOURCE_RESOURCES);
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(NAMAKO_SOURCE_RESOURCES "SerifuItem.plist"));
    for (auto _ : state) {
        eng::RefPtr<SerifuDM> table = SerifuDM::create();
        benchmark::DoNotOptimize(table->getSerifuInfo(100));
    }
}
BENCHMARK(ShippedSpeechTableLoad)->Unit(benchmark::kMicrosecond);

void BarePropertyListReadOfSpeechTable(benchmark::State& state) {
    const std::string path = speechFolder(state) + "SerifuItem.plist";
    for (auto _ : state) {
        eng::ValueMap root = eng::PropertyList::readDictionary(path);
        benchmark::DoNotOptimize(root);
    }
    state.SetItemsProcessed(state.iterations() * kSpeechRecords);
}
BENCHMARK(BarePropertyListReadOfSpeechTable)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
