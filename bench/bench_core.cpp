// The game core's two hot spots: a settings setter (the whole "GameData" save file of about 50
// entries rewritten atomically) against a bare atomic write of the same bytes, and loading the
// largest master table (about 300 speech records with Japanese text and keywords) against a bare
// property-list read of the same file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "GSUtil.h"
#include "GameSettings.h"
#include "Host.h"
#include "SaveFileDM.h"
#include "SerifuDM.h"
#include "UtilCom.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"

namespace {

constexpr int kSpeechRecords = 300;
constexpr int kLeftNamako = 35;

class BenchHost : public Host {
public:
    std::string getPackageName() override { return "jp.bench.game"; }
};

eng::ValueMap speechRecord(int i) {
    eng::ValueVector keywords;
    for (int k = 0; k < 1 + i % 3; ++k) {
        keywords.emplace_back(eng::ValueMap{{"strong_word", "ナマコ" + std::to_string(k)},
                                            {"color_r", eng::Value(255)},
                                            {"color_g", eng::Value(64 + k)},
                                            {"color_b", eng::Value(128)}});
    }
    int id = i < 200 ? i : 100000 + i;
    return eng::ValueMap{{"id", eng::Value(id)},
                         {"love", eng::Value(i % 3 == 0 ? 40 : i % 3 == 1 ? 60 : 90)},
                         {"word", "今日もナマコをたくさん捕まえたな。\nお前の頑張り、ちゃんと見ているぞ。" + std::to_string(i)},
                         {"keyword", eng::Value(std::move(keywords))}};
}

// A writable folder with a filled "GameData" file and a resource folder with the speech table.
class Fixture {
public:
    Fixture() {
        char pattern[] = "/tmp/bench-core-XXXXXX";
        folder = mkdtemp(pattern);
        eng::FileUtils::getInstance().setWritablePath(folder);
        eng::FileUtils::getInstance().setResourceRoot(folder);
        UtilCom::setHost(&host);

        eng::ValueVector records;
        for (int i = 0; i < kSpeechRecords; ++i) records.emplace_back(speechRecord(i));
        tablePath = folder + "/SerifuItem.plist";
        eng::PropertyList::writeDictionary({{"serifu", eng::Value(std::move(records))}}, tablePath);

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
    std::string tablePath;
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void SettingsSetter(benchmark::State& state) {
    fixture();
    GameSettings* settings = GameSettings::sharedSettings();
    state.counters["entries"] = static_cast<double>(settings->getGameDataDM()->getDicItem().size());
    int tickets = 0;
    for (auto _ : state) settings->setTicketCnt(++tickets % 9999);
}
BENCHMARK(SettingsSetter)->Unit(benchmark::kMicrosecond);

void BareAtomicWriteOfGameData(benchmark::State& state) {
    fixture();
    std::string path = SaveFileDM::savePath("GameData");
    std::string text = eng::PropertyList::serialize(GameSettings::sharedSettings()->getGameDataDM()->getDicItem());
    for (auto _ : state) benchmark::DoNotOptimize(eng::FileUtils::getInstance().writeFileAtomically(path, text));
}
BENCHMARK(BareAtomicWriteOfGameData)->Unit(benchmark::kMicrosecond);

void SpeechTableLoad(benchmark::State& state) {
    fixture();
    for (auto _ : state) {
        eng::RefPtr<SerifuDM> table = SerifuDM::create();
        benchmark::DoNotOptimize(table->getSerifuInfo(199));
    }
    state.SetItemsProcessed(state.iterations() * kSpeechRecords);
}
BENCHMARK(SpeechTableLoad)->Unit(benchmark::kMicrosecond);

void BarePropertyListReadOfSpeechTable(benchmark::State& state) {
    const std::string& path = fixture().tablePath;
    for (auto _ : state) {
        eng::ValueMap root = eng::PropertyList::readDictionary(path);
        benchmark::DoNotOptimize(root);
    }
    state.SetItemsProcessed(state.iterations() * kSpeechRecords);
}
BENCHMARK(BarePropertyListReadOfSpeechTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
