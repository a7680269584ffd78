// Reading a master-data sized property list with PropertyList against a bare pugixml parse of
// the same file, and flushing the user store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <pugixml.hpp>

#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/UserDefault.h"

using namespace eng;

namespace {

constexpr int recordCount = 500;

// A temporary folder holding a 500-record table shaped like the game's master data.
class Fixture {
public:
    Fixture() {
        char pattern[] = "/tmp/bench-plist-XXXXXX";
        folder = mkdtemp(pattern);
        tablePath = folder + "/NamakoItem.plist";
        ValueVector records;
        for (int i = 0; i < recordCount; ++i) {
            records.push_back(ValueMap{
                {"typeno", Value(i)},
                {"name", Value("マナマコ" + std::to_string(i))},
                {"description", Value("砂の中でじっとしている。夜になると動き出して、岩の陰で眠る。")},
                {"point", Value(i * 10)},
                {"voicetype", Value(500 + i % 7)},
                {"word", Value("今日もたくさん捕まえたね！ありがとう。")},
            });
        }
        PropertyList::writeDictionary(ValueMap{{"status", Value(records)}}, tablePath);
        FileUtils::getInstance().setWritablePath(folder);
    }
    ~Fixture() { std::filesystem::remove_all(folder); }

    std::string folder;
    std::string tablePath;
};

const Fixture& fixture() {
    static Fixture instance;
    return instance;
}

void PropertyListRead(benchmark::State& state) {
    const std::string& path = fixture().tablePath;
    for (auto _ : state) {
        ValueMap root = PropertyList::readDictionary(path);
        benchmark::DoNotOptimize(root);
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}
BENCHMARK(PropertyListRead)->Unit(benchmark::kMicrosecond);

// Baseline: pugixml parsing the same file with the same options, building nothing of ours.
void BarePugixmlParse(benchmark::State& state) {
    const std::string& path = fixture().tablePath;
    for (auto _ : state) {
        pugi::xml_document document;
        pugi::xml_parse_result parsed =
            document.load_file(path.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single);
        benchmark::DoNotOptimize(parsed.status);
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}
BENCHMARK(BarePugixmlParse)->Unit(benchmark::kMicrosecond);

void PropertyListSerialize(benchmark::State& state) {
    ValueMap root = PropertyList::readDictionary(fixture().tablePath);
    for (auto _ : state) {
        std::string text = PropertyList::serialize(root);
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}
BENCHMARK(PropertyListSerialize)->Unit(benchmark::kMicrosecond);

// A store of the game's size (a dozen keys) written atomically, fsync included.
void UserDefaultFlush(benchmark::State& state) {
    fixture();
    UserDefault::destroyInstance();
    UserDefault& store = UserDefault::getInstance();
    for (int i = 0; i < 12; ++i) store.setIntegerForKey("Key" + std::to_string(i), 20240101 + i);
    int counter = 0;
    for (auto _ : state) {
        store.setIntegerForKey("PopupKey", ++counter);
        if (!store.flush()) state.SkipWithError("flush failed");
    }
    UserDefault::destroyInstance();
}
BENCHMARK(UserDefaultFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
