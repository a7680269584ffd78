#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

// What the generator needs from the authored master data in Resources/: the texts drawn in each
// language, the voice types, and the lengths of voices and voiced speech lines.
class MasterData {
public:
    // One namako kind as the encyclopedia shows it: NamakoInfo's id and rarity with the name and
    // description of its NamakoItem record in each language ("" where a record is missing).
    struct NamakoKind {
        int id = 0;
        int rareLv = 0;
        std::string japaneseName, japaneseDescription, chineseName, chineseDescription;
    };

    // Reads every *.plist of the folder (missing folder or files: empty data, logged).
    explicit MasterData(const std::string& resourceDir);

    const std::vector<std::string>& japaneseStrings() const { return japanese_; }
    const std::vector<std::string>& chineseStrings() const { return chinese_; }
    // Distinct "typeno" values of VoiceItem.plist.
    const std::set<long long>& voiceTypes() const { return voiceTypes_; }
    // "time" of the VoiceItem record with this id, or `fallback`.
    double voiceTime(long long id, double fallback) const;
    // "time" of the SerifuItem record with this id, or `fallback`.
    double serifuTime(long long id, double fallback) const;
    // Lines of Resources/texts/<font>.txt (empty when the file is missing).
    std::vector<std::string> fontTexts(const std::string& font) const;
    // The kinds of NamakoInfo.plist in file order (empty without the file).
    const std::vector<NamakoKind>& namakoKinds() const { return namakoKinds_; }
    const std::vector<std::string>& plistFiles() const { return plistFiles_; }
    const std::vector<std::string>& textFiles() const { return textFiles_; }

private:
    void readStrings(const std::string& path, std::vector<std::string>& out);
    void readRecords(const std::string& path, const std::string& rootKey, std::map<long long, double>& times,
                     std::set<long long>* types);
    void readNamakoKinds();


    std::string dir_;
    std::vector<std::string> japanese_, chinese_;
    std::set<long long> voiceTypes_;
    std::map<long long, double> voiceTimes_, serifuTimes_;
    std::vector<std::string> plistFiles_, textFiles_;
    std::vector<NamakoKind> namakoKinds_;
};
