/*
 * Reads a folder of plists and text lists once, in the constructor, and answers lookups from
 * memory afterwards. The constructor first lists and sorts the file names, then gathers the
 * strings of each plist by language, then reads the voice and speech records and the namako kinds.
 * Files that are missing or cannot be parsed leave their part of the data empty instead of
 * stopping the run. The font lists are the exception to the single read: fontTexts opens its file
 * again on each call.
 */
#include "MasterData.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// The value element that follows <key>name</key> inside a plist <dict>.
pugi::xml_node valueOf(pugi::xml_node dict, const char* name) {
    // A plist dict is a flat run of key and value elements. pugixml's default parsing drops
    // comments and whitespace-only text, so the node right after a key is its value.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == name) return k.next_sibling();
    // A null node is fine for callers: pugixml gives it an empty name, empty text and no children,
    // so lookups can be chained without checks.
    return {};
}

// Plist booleans carry their value in the tag name and have no text, so they become "1" and "0",
// which the number parsing can read.
std::string scalarText(pugi::xml_node value) {
    std::string tag = value.name();
    if (tag == "true") return "1";
    if (tag == "false") return "0";
    return value.text().get();
}

bool isChineseFile(const std::string& name) { return name.find("_ch") != std::string::npos; }

// Gives 0 for a missing key and also for text that does not start with a number, so callers cannot
// tell either from a real 0.
long long integerOf(pugi::xml_node record, const char* key) {
    pugi::xml_node value = valueOf(record, key);
    return value ? std::atoll(scalarText(value).c_str()) : 0;
}

// The records of a master-data file: the dictionaries in the array under its root key.
pugi::xml_node recordsOf(const pugi::xml_document& doc, const char* rootKey) {
    return valueOf(doc.child("plist").child("dict"), rootKey);
}

// "typeno" → (name, description) of a NamakoItem file.
std::map<long long, std::pair<std::string, std::string>> readNamakoItems(const fs::path& path) {
    // emplace keeps the first record when a typeno repeats. Records without a typeno share the key
    // 0.
    std::map<long long, std::pair<std::string, std::string>> items;
    pugi::xml_document doc;
    if (!fs::exists(path) || !doc.load_file(path.c_str())) {
        std::fprintf(stderr, "assetgen: cannot read %s; its namako are drawn without their texts\n", path.c_str());
        return items;
    }
    for (pugi::xml_node r = recordsOf(doc, "status").child("dict"); r; r = r.next_sibling("dict"))
        items.emplace(integerOf(r, "typeno"),
                      std::pair{scalarText(valueOf(r, "name")), scalarText(valueOf(r, "description"))});
    return items;
}

}  // namespace

MasterData::MasterData(const std::string& resourceDir) : dir_(resourceDir) {
    std::error_code ec;
    // The error_code overload reports a failed check as false rather than throwing.
    if (!fs::is_directory(dir_, ec)) {
        std::fprintf(stderr, "assetgen: no authored resources in %s; generating without master data\n",
                     dir_.c_str());
        return;
    }
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.is_regular_file() && entry.path().extension() == ".plist")
            plistFiles_.push_back(entry.path().filename().string());
    if (fs::is_directory(fs::path(dir_) / "texts"))
        for (const auto& entry : fs::directory_iterator(fs::path(dir_) / "texts"))
            if (entry.is_regular_file() && entry.path().extension() == ".txt")
                textFiles_.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so sorting is what makes the string lists come out
    // the same from run to run.
    std::sort(plistFiles_.begin(), plistFiles_.end());
    std::sort(textFiles_.begin(), textFiles_.end());
    for (const std::string& name : plistFiles_)
        readStrings((fs::path(dir_) / name).string(), isChineseFile(name) ? chinese_ : japanese_);
    // Only the voice file passes a set for the types; speech lines contribute times alone.
    readRecords((fs::path(dir_) / "VoiceItem.plist").string(), "voice", voiceTimes_, &voiceTypes_);
    readRecords((fs::path(dir_) / "SerifuItem.plist").string(), "serifu", serifuTimes_, nullptr);
    readNamakoKinds();
}

// Joins three files on typeno: NamakoInfo gives the list and its order, and the two NamakoItem
// files supply the texts for each language.
void MasterData::readNamakoKinds() {
    const fs::path info = fs::path(dir_) / "NamakoInfo.plist";
    pugi::xml_document doc;
    if (!fs::exists(info) || !doc.load_file(info.c_str())) {
        std::fprintf(stderr, "assetgen: cannot read %s; the namako keep their plain look\n", info.c_str());
        return;
    }
    auto japanese = readNamakoItems(fs::path(dir_) / "NamakoItem.plist");
    auto chinese = readNamakoItems(fs::path(dir_) / "NamakoItem_ch.plist");
    for (pugi::xml_node r = recordsOf(doc, "status").child("dict"); r; r = r.next_sibling("dict")) {
        NamakoKind kind;
        kind.id = static_cast<int>(integerOf(r, "id"));
        kind.rareLv = static_cast<int>(integerOf(r, "rareLv"));
        const long long typeno = integerOf(r, "typeno");
        // A typeno without an item record leaves the default empty strings in place, so the kind
        // is still listed.
        if (auto it = japanese.find(typeno); it != japanese.end())
            std::tie(kind.japaneseName, kind.japaneseDescription) = it->second;
        if (auto it = chinese.find(typeno); it != chinese.end())
            std::tie(kind.chineseName, kind.chineseDescription) = it->second;
        namakoKinds_.push_back(kind);
    }
}

void MasterData::readStrings(const std::string& path, std::vector<std::string>& out) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_file(path.c_str());
    if (!result) {
        std::fprintf(stderr, "assetgen: cannot read %s: %s\n", path.c_str(), result.description());
        return;
    }
    // Finds string elements at any depth and appends their text in document order, duplicates
    // included. Dictionary keys are not picked up.
    for (pugi::xpath_node n : doc.select_nodes("//string")) out.push_back(n.node().text().get());
}

void MasterData::readRecords(const std::string& path, const std::string& rootKey,
                             std::map<long long, double>& times, std::set<long long>* types) {
    // A missing file is passed over silently, while one that exists but cannot be parsed is
    // logged.
    if (!fs::exists(path)) return;
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) {
        std::fprintf(stderr, "assetgen: cannot read %s\n", path.c_str());
        return;
    }
    pugi::xml_node records = valueOf(doc.child("plist").child("dict"), rootKey.c_str());
    for (pugi::xml_node record = records.child("dict"); record; record = record.next_sibling("dict")) {
        pugi::xml_node id = valueOf(record, "id");
        pugi::xml_node type = valueOf(record, "typeno");
        pugi::xml_node time = valueOf(record, "time");
        // The type is recorded even when the record lacks an id or a time.
        if (types && type) types->insert(std::atoll(scalarText(type).c_str()));
        // A later record with the same id overwrites the earlier time, unlike the item texts,
        // where the first one wins.
        if (id && time) times[std::atoll(scalarText(id).c_str())] = std::atof(scalarText(time).c_str());
    }
}

// A stored time of zero or less counts as absent: with a record of 0 and a fallback of 1.5 the
// result is 1.5.
double MasterData::voiceTime(long long id, double fallback) const {
    auto it = voiceTimes_.find(id);
    return it != voiceTimes_.end() && it->second > 0 ? it->second : fallback;
}

double MasterData::serifuTime(long long id, double fallback) const {
    auto it = serifuTimes_.find(id);
    return it != serifuTimes_.end() && it->second > 0 ? it->second : fallback;
}

std::vector<std::string> MasterData::fontTexts(const std::string& font) const {
    std::vector<std::string> lines;
    // A missing file leaves the stream in a failed state, so the loop below never runs and the
    // list stays empty. Blank lines of an existing file are kept as empty strings.
    std::ifstream in(fs::path(dir_) / "texts" / (font + ".txt"));
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}
