/*
 * Loads the property-list tables of one folder into a MasterData object and reads single fields
 * from their records, with a default for an absent key. Tables with text sit in two-element
 * arrays, at the slot index() picks for the language. The table lists hand out pointers into those
 * members, so the object must stay alive and in place while a list is in use.
 */
#include "tests/content/MasterData.h"

#include "engine/base/PropertyList.h"

namespace content {

namespace {

eng::ValueVector readTable(const std::string& dir, const std::string& file, const std::string& rootKey) {
    const eng::ValueMap root = eng::PropertyList::readDictionary(dir + "/" + file);
    const auto it = root.find(rootKey);
    // A root without the key gives an empty table instead of an error, so loading goes on and the
    // caller has to notice the emptiness.
    return it == root.end() ? eng::ValueVector{} : it->second.asValueVector();
}

}  // namespace

const char* langName(Lang lang) { return lang == Lang::Japanese ? "Japanese" : "Chinese"; }

MasterData MasterData::load(const std::string& dir) {
    MasterData data;
    data._exp = readTable(dir, "EXP.plist", "exp");
    data._loveInfo = readTable(dir, "LoveInfo.plist", "love");
    data._namakoInfo = readTable(dir, "NamakoInfo.plist", "status");
    // The order must match index(): slot 0 is Japanese without a suffix, slot 1 is Chinese, so i =
    // 1 reads "NamakoItem_ch.plist".
    const std::string suffixes[] = {"", "_ch"};
    for (size_t i = 0; i < 2; ++i) {
        data._namakoItem[i] = readTable(dir, "NamakoItem" + suffixes[i] + ".plist", "status");
        data._serifu[i] = readTable(dir, "SerifuItem" + suffixes[i] + ".plist", "serifu");
        data._tweet[i] = readTable(dir, "TweetSerifu" + suffixes[i] + ".plist", "serifu");
        data._voice[i] = readTable(dir, "VoiceItem" + suffixes[i] + ".plist", "voice");
    }
    return data;
}

std::vector<MasterData::Table> MasterData::tables() const {
    // Seven Japanese entries, the three shared tables among them, come before the four Chinese
    // ones, so each shared table is listed once.
    std::vector<Table> all = tablesOf(Lang::Japanese);
    const std::vector<Table> chinese = tablesOf(Lang::Chinese);
    all.insert(all.end(), chinese.begin(), chinese.end());
    return all;
}

std::vector<MasterData::Table> MasterData::tablesOf(Lang lang) const {
    const size_t i = index(lang);
    const std::string suffix = lang == Lang::Japanese ? "" : "_ch";
    std::vector<Table> result = {{"NamakoItem" + suffix + ".plist", &_namakoItem[i]},
                                 {"SerifuItem" + suffix + ".plist", &_serifu[i]},
                                 {"TweetSerifu" + suffix + ".plist", &_tweet[i]},
                                 {"VoiceItem" + suffix + ".plist", &_voice[i]}};
    if (lang == Lang::Japanese) {
        // The tables shared by both languages are Japanese files (no "_ch").
        result.insert(result.begin(), {{"EXP.plist", &_exp}, {"LoveInfo.plist", &_loveInfo},
                                       {"NamakoInfo.plist", &_namakoInfo}});
    }
    return result;
}

std::vector<std::string> MasterData::fileNames() {
    // This list is separate from load() and tablesOf(): a table added there needs its name here
    // too.
    return {"EXP.plist",        "LoveInfo.plist",      "NamakoInfo.plist",  "NamakoItem.plist",
            "NamakoItem_ch.plist", "SerifuItem.plist", "SerifuItem_ch.plist", "TweetSerifu.plist",
            "TweetSerifu_ch.plist", "VoiceItem.plist", "VoiceItem_ch.plist"};
}

bool hasKey(const eng::ValueMap& record, const std::string& key) { return record.count(key) != 0; }

int intOf(const eng::ValueMap& record, const std::string& key) {
    const auto it = record.find(key);
    return it == record.end() ? 0 : it->second.asInt();
}

float floatOf(const eng::ValueMap& record, const std::string& key) {
    const auto it = record.find(key);
    return it == record.end() ? 0.0f : it->second.asFloat();
}

const std::string& textOf(const eng::ValueMap& record, const std::string& key) {
    // Static because a reference is returned: a local string would be gone before the caller could
    // read it.
    static const std::string empty;
    const auto it = record.find(key);
    return it == record.end() ? empty : it->second.asString();
}

// Walks depth first and appends to out without clearing it, so one list can gather many records.
// Scalars that are not strings add nothing.
void collectStrings(const eng::Value& value, std::vector<std::string>& out) {
    if (value.isString()) {
        out.push_back(value.asString());
    } else if (value.isVector()) {
        for (const eng::Value& v : value.asValueVector()) collectStrings(v, out);
    } else if (value.isMap()) {
        for (const auto& [key, v] : value.asValueMap()) collectStrings(v, out);
    }
}

}  // namespace content
