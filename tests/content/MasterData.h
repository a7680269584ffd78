#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace content {

enum class Lang { Japanese, Chinese };
constexpr Lang kLanguages[] = {Lang::Japanese, Lang::Chinese};
const char* langName(Lang lang);
inline void PrintTo(Lang lang, std::ostream* out) { *out << langName(lang); }

// The master tables of a resource folder, read with the engine's property-list reader.
// Tables with text come in a Japanese file and a Chinese "_ch" file.
class MasterData {
public:
    struct Table {
        std::string file;
        const eng::ValueVector* records;
    };

    static MasterData load(const std::string& dir);

    const eng::ValueVector& exp() const { return _exp; }
    const eng::ValueVector& loveInfo() const { return _loveInfo; }
    const eng::ValueVector& namakoInfo() const { return _namakoInfo; }
    const eng::ValueVector& namakoItem(Lang lang) const { return _namakoItem[index(lang)]; }
    const eng::ValueVector& serifu(Lang lang) const { return _serifu[index(lang)]; }
    const eng::ValueVector& tweet(Lang lang) const { return _tweet[index(lang)]; }
    const eng::ValueVector& voice(Lang lang) const { return _voice[index(lang)]; }

    // Every table with its file name (for checks over all of them).
    std::vector<Table> tables() const;
    // The tables of one language only (the texts a font must cover).
    std::vector<Table> tablesOf(Lang lang) const;
    // Base names of the master-data files ("EXP.plist", "NamakoItem_ch.plist", ...).
    static std::vector<std::string> fileNames();

private:
    static size_t index(Lang lang) { return lang == Lang::Japanese ? 0 : 1; }

    eng::ValueVector _exp;
    eng::ValueVector _loveInfo;
    eng::ValueVector _namakoInfo;
    eng::ValueVector _namakoItem[2];
    eng::ValueVector _serifu[2];
    eng::ValueVector _tweet[2];
    eng::ValueVector _voice[2];
};

// Record access with the game's conversions (absent keys read as 0 / "").
bool hasKey(const eng::ValueMap& record, const std::string& key);
int intOf(const eng::ValueMap& record, const std::string& key);
float floatOf(const eng::ValueMap& record, const std::string& key);
const std::string& textOf(const eng::ValueMap& record, const std::string& key);

// Every string scalar below a value, in document order (dictionary keys excluded).
void collectStrings(const eng::Value& value, std::vector<std::string>& out);

}  // namespace content
