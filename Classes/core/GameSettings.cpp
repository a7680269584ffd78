/*
 * Holds the game's lasting values in two places: a key-value store flushed at each write, and the
 * GameData save file, changed in memory and written as a whole. A table entry per value names its
 * key, place, default and takeover rule, and the read and write templates follow that entry. On
 * creation the save file comes first, then the values it lacks are taken over from the key-value
 * store, then the language flags are set. Write batches hold back file writes across several
 * setters. The voice check derives unlocked voices from the love value.
 */
#include "GameSettings.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <type_traits>

#include "core/LoveDM.h"
#include "core/UtilCom.h"
#include "core/VoiceDM.h"
#include "core/VoiceZukanDM.h"
#include "core/WallClock.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"

namespace {

GameSettings* sharedInstance = nullptr;
// Counts only while no Application object exists.
eng::LanguageType fallbackLanguage = eng::LanguageType::Japanese;

const int kOldestDate = 19700101;

using Store = SettingStore;
using Takeover = SettingTakeover;

// Every stored value: key, store, default and how a game-data value missing from the save file
// is read. The accessors below only name their entry.
const StoredSetting<bool> kFirst{"FirstKey", Store::KeyValueStore, false, Takeover::None};
const StoredSetting<bool> kTutorialFlg{"TutorialFlgKey", Store::KeyValueStore, false, Takeover::None};
const StoredSetting<int> kDispPopCnt{"PopupKey", Store::KeyValueStore, 0, Takeover::None};
const StoredSetting<int> kDispTabPopCnt{"TabPopupKey", Store::KeyValueStore, 0, Takeover::None};
const StoredSetting<int> kShopDate{"ShopDatekey", Store::KeyValueStore, kOldestDate, Takeover::None};
const StoredSetting<int> kTicketDate{"TicketDatekey", Store::KeyValueStore, kOldestDate, Takeover::None};
const StoredSetting<int> kPostTicketDate{"PostTicketDateKey", Store::KeyValueStore, kOldestDate, Takeover::None};
const StoredSetting<int> kLoveGaugeValue{"LoveGaugeValueKey", Store::KeyValueStore, 0, Takeover::None};

// From here on the save file is the home of the values. With FromKeyValueStore an entry in the
// file wins whatever the key-value store holds, and a missing one is copied from there.
const StoredSetting<int> kTicketCnt{"Ticketkey", Store::GameData, 0, Takeover::FromKeyValueStore};
const StoredSetting<bool> kOpeningFlg{"OpeningFlgKey", Store::GameData, false, Takeover::FromKeyValueStore};
const StoredSetting<bool> kVoiceCompFlg{"VoiceCompFlgKey", Store::GameData, false, Takeover::FromKeyValueStore};
const StoredSetting<int> kExpPoint{"ExpPointKey", Store::GameData, 0, Takeover::FromKeyValueStore};
const StoredSetting<int> kStoneCnt{"Stonekey", Store::GameData, 0, Takeover::FromKeyValueStore};
const StoredSetting<int> kNamakoCnt{"Namakokey", Store::GameData, 0, Takeover::FromKeyValueStore};
// The higher of the two places wins: with 12 in the file and 20 in the key-value store, 20 is
// written to the file and returned.
const StoredSetting<int> kLoveValue{"LoveValueKey", Store::GameData, 0, Takeover::NeverLower};
const StoredSetting<int> kNextLoveGaugeValue{"NextLoveGaugeValueKey", Store::GameData, 15,
                                             Takeover::FromKeyValueStore};
const StoredSetting<bool> kReviewFlg{"Review2Key", Store::GameData, false, Takeover::FromKeyValueStore};
const StoredSetting<int> kDispReviewCnt{"ReviewCntKey", Store::GameData, 0, Takeover::FromKeyValueStore};
const StoredSetting<bool> kBGMSound{"BGMSoundKey", Store::GameData, true, Takeover::FromKeyValueStore};
const StoredSetting<bool> kSESound{"SESoundKey", Store::GameData, true, Takeover::FromKeyValueStore};
const StoredSetting<bool> kNotificationFlg{"Notificationkey", Store::GameData, true, Takeover::FromKeyValueStore};
const StoredSetting<bool> kTutorial{"Tutorialkey", Store::GameData, false, Takeover::FromKeyValueStore};
const StoredSetting<int> kHoubiPoint{"HoubiPointKey", Store::GameData, 0, Takeover::FromKeyValueStore};
// Without a takeover, a missing entry reads as its default and the reading writes nothing to the
// file.
const StoredSetting<int> kMovieTicketNextCnt{"MovieTicketNextCntKey", Store::GameData, 5, Takeover::None};
const StoredSetting<int> kMovieTicketDispCnt{"MovieTicketDispCntKey", Store::GameData, 0, Takeover::None};

// The idle clock of the hunt screen: seconds as text in the key-value store.
const char* const kStTimeKey = "STTimeKey";

eng::UserDefault& store() {
    return eng::UserDefault::getInstance();
}

// The int and bool overloads of storedValue and storeValue let the templates below pick the
// matching store call from the setting's type. Defaults and values must keep their exact type, as
// int and bool convert silently into each other.
int storedValue(const char* key, int defaultValue) {
    return store().getIntegerForKey(key, defaultValue);
}

bool storedValue(const char* key, bool defaultValue) {
    return store().getBoolForKey(key, defaultValue);
}

void storeValue(const char* key, int value) {
    store().setIntegerForKey(key, value);
}

void storeValue(const char* key, bool value) {
    store().setBoolForKey(key, value);
}

// A game-data text as the setting's type: leading digits for numbers; "", "0" and "false" are
// false for flags.
template <class T>
T savedValue(const eng::Value& text) {
    if constexpr (std::is_same_v<T, bool>)
        return text.asBool();
    else
        return text.asInt();
}

int intValue(const eng::ValueMap& record, const char* key) {
    auto it = record.find(key);
    // A column missing from a record counts as 0.
    return it == record.end() ? 0 : it->second.asInt();
}

std::string houchiKey(int index) {
    // Index 3 gives "NamakoTypeKey_3".
    return "NamakoTypeKey_" + std::to_string(index);
}

timeval now() { return WallClock::now(); }

}  // namespace

GameSettings* GameSettings::sharedSettings() {
    if (!sharedInstance) sharedInstance = new GameSettings();
    return sharedInstance;
}

// No WriteBatch may be open across this call: a batch looks the instance up again when it ends and
// would count down on a new one.
void GameSettings::purgeSharedSettings() {
    delete sharedInstance;
    sharedInstance = nullptr;
}

void GameSettings::setFallbackLanguage(eng::LanguageType language) {
    // The constructor reads the language, so this has to be set before the first sharedSettings()
    // call to have an effect on that instance.
    fallbackLanguage = language;
}

eng::LanguageType GameSettings::deviceLanguage() {
    eng::Application* application = eng::Application::getInstance();
    return application ? application->getCurrentLanguage() : fallbackLanguage;
}

GameSettings::GameSettings() {
    // Has to exist before anything else here, since the takeover searches its values and may write
    // it.
    _gameDataDM = GameDataDM::create();
    takeOverStoredValues();
    if (!read(kFirst)) write(kFirst, true);
    eng::LanguageType language = deviceLanguage();
    // Any language other than these two leaves both flags false, and GameLanguage then answers
    // with Japanese.
    _local = language == eng::LanguageType::Japanese;
    _chinaFlg = language == eng::LanguageType::Chinese;
    _inReviewFlg = isAmazon();
}

// --- reading and writing a stored value -------------------------------------------------------

// The game-data values that the save file lacks (or, never lower, holds below the key-value
// store's value) are taken over all at once, in one write, when the settings are made: a first
// read of each later would write the whole file again inside some screen's frame.
void GameSettings::takeOverStoredValues() {
    bool changed = false;
    // Generic, because the entries are of two types, numbers and flags.
    auto takeOver = [&](const auto& setting) {
        if (setting.takeover == Takeover::None) return;
        const eng::Value* saved = findGameData(setting.key);
        const auto kept = storedValue(setting.key, setting.defaultValue);
        // Leaves the file's value alone when the file has the final say, or when it is at least as
        // high as the key-value store's.
        if (saved && (setting.takeover == Takeover::FromKeyValueStore || savedValue<decltype(kept)>(*saved) >= kept))
            return;
        // Changes only the map in memory; the single write follows after the last entry.
        _gameDataDM->getDicItem()[setting.key] = eng::Value(kept);
        changed = true;
    };
    // Every entry with a takeover rule belongs in this list. One left out would still be taken
    // over by read, but with a file write of its own at that moment.
    takeOver(kTicketCnt);
    takeOver(kOpeningFlg);
    takeOver(kVoiceCompFlg);
    takeOver(kExpPoint);
    takeOver(kStoneCnt);
    takeOver(kNamakoCnt);
    takeOver(kLoveValue);
    takeOver(kNextLoveGaugeValue);
    takeOver(kReviewFlg);
    takeOver(kDispReviewCnt);
    takeOver(kBGMSound);
    takeOver(kSESound);
    takeOver(kNotificationFlg);
    takeOver(kTutorial);
    takeOver(kHoubiPoint);
    if (changed) _gameDataDM->writeSaveFile();
}

// Null means that the key is absent, which callers tell apart from a saved 0 or false. The pointer
// leads into the save file's own map, so it should not be kept across changes to that map.
const eng::Value* GameSettings::findGameData(const std::string& key) const {
    const eng::ValueMap& data = _gameDataDM->getDicItem();
    auto it = data.find(key);
    return it == data.end() ? nullptr : &it->second;
}

// Finds a value by its entry. Reading can write: a value missing from the file, or a NeverLower
// value below the key-value store's, is put into the file before it is returned. The constructor
// has normally settled this already, so these branches serve changes made since then.
template <class T>
T GameSettings::read(const StoredSetting<T>& setting) {
    if (setting.store == Store::KeyValueStore) return storedValue(setting.key, setting.defaultValue);
    const eng::Value* saved = findGameData(setting.key);
    if (setting.takeover == Takeover::None) return saved ? savedValue<T>(*saved) : setting.defaultValue;
    if (saved) {
        T value = savedValue<T>(*saved);
        if (setting.takeover == Takeover::FromKeyValueStore) return value;
        T kept = storedValue(setting.key, setting.defaultValue);
        if (value >= kept) return value;
        // Raises the file's value too, so that the next read finds both places in agreement.
        write(setting, kept);
        return kept;
    }
    // Taken over once: from now on the save file answers.
    T takenOver = storedValue(setting.key, setting.defaultValue);
    write(setting, takenOver);
    return takenOver;
}

// Stores a value in the place its entry names. Key-value settings are flushed at once, even inside
// a batch, as batches concern the save file alone.
template <class T>
void GameSettings::write(const StoredSetting<T>& setting, T value) {
    if (setting.store == Store::KeyValueStore) {
        storeValue(setting.key, value);
        store().flush();
        return;
    }
    // The map changes before the batch is considered, so a read inside an open batch already
    // returns the new value.
    _gameDataDM->getDicItem()[setting.key] = eng::Value(value);
    if (_openWriteBatches > 0) {
        _gameDataWritePending = true;
        return;
    }
    // Outside a batch each setter writes the whole file; callers that change several values should
    // open a WriteBatch around them.
    saveGameSettings();
}

bool GameSettings::saveGameSettings() {
    // Cleared here because this write covers all changes so far. An open batch then writes again
    // only if another setter runs before it ends. A failure is known from the result alone.
    _gameDataWritePending = false;
    return _gameDataDM->writeSaveFile();
}

// A count and not a flag, so that batches can be nested.
GameSettings::WriteBatch::WriteBatch() { ++sharedSettings()->_openWriteBatches; }

GameSettings::WriteBatch::~WriteBatch() {
    GameSettings* settings = sharedSettings();
    // The count goes down in every case. Only the outermost batch writes, and only if a setter
    // asked for it meanwhile.
    if (--settings->_openWriteBatches > 0 || !settings->_gameDataWritePending) return;
    settings->saveGameSettings();
}

// --- key-value store --------------------------------------------------------------------------

bool GameSettings::getTutorialFlg() { return read(kTutorialFlg); }
void GameSettings::setTutorialFlg(bool value) { write(kTutorialFlg, value); }
int GameSettings::getDispPopCnt() { return read(kDispPopCnt); }
void GameSettings::setDispPopCnt(int value) { write(kDispPopCnt, value); }
int GameSettings::getDispTabPopCnt() { return read(kDispTabPopCnt); }
void GameSettings::setDispTabPopCnt(int value) { write(kDispTabPopCnt, value); }
int GameSettings::getShopDate() { return read(kShopDate); }
void GameSettings::setShopDate(int date) { write(kShopDate, date); }
int GameSettings::getTicketDate() { return read(kTicketDate); }
void GameSettings::setTicketDate(int date) { write(kTicketDate, date); }
int GameSettings::getPostTicketDate() { return read(kPostTicketDate); }
void GameSettings::setPostTicketDate(int date) { write(kPostTicketDate, date); }
int GameSettings::getLoveGaugeValue() { return read(kLoveGaugeValue); }
void GameSettings::setLoveGaugeValue(int value) { write(kLoveGaugeValue, value); }

void GameSettings::setStTime(const timeval& time) {
    // Whole seconds are kept and the microseconds dropped, which getStTime makes up for.
    store().setStringForKey(kStTimeKey, std::to_string(static_cast<long>(time.tv_sec)));
    store().flush();
}

timeval GameSettings::getStTime() {
    // Starts from the present time so that the microseconds, which are not stored, match the
    // current ones. With nothing stored the seconds become 0, the start of 1970.
    timeval time = now();
    time.tv_sec = std::strtol(store().getStringForKey(kStTimeKey, "0").c_str(), nullptr, 10);
    return time;
}

// Seconds since the stored start. As the start borrows the current microseconds, the fractions
// nearly cancel out: a start stored as 1000 and asked about at 1090.4 counts as 1000.4 and gives
// about 90. If no start was stored, the result is the whole time since 1970, and a clock set back
// can make it negative.
double GameSettings::getTimeSpan() {
    timeval start = getStTime();
    _edTime = now();
    double milliseconds =
        (static_cast<double>(_edTime.tv_sec) - static_cast<double>(start.tv_sec)) * 1000.0 +
        (static_cast<double>(_edTime.tv_usec) - static_cast<double>(start.tv_usec)) / 1000.0;
    return milliseconds / 1000.0;
}

// --- game-data save file ----------------------------------------------------------------------

int GameSettings::getTicketCnt() { return read(kTicketCnt); }
void GameSettings::setTicketCnt(int value) { write(kTicketCnt, value); }
bool GameSettings::getOpeningFlg() { return read(kOpeningFlg); }
void GameSettings::setOpeningFlg(bool value) { write(kOpeningFlg, value); }
bool GameSettings::getVoiceCompFlg() { return read(kVoiceCompFlg); }
void GameSettings::setVoiceCompFlg(bool value) { write(kVoiceCompFlg, value); }
int GameSettings::getExpPoint() { return read(kExpPoint); }
void GameSettings::setExpPoint(int value) { write(kExpPoint, value); }
int GameSettings::getStoneCnt() { return read(kStoneCnt); }
void GameSettings::setStoneCnt(int value) { write(kStoneCnt, value); }
int GameSettings::getNamakoCnt() { return read(kNamakoCnt); }
void GameSettings::setNamakoCnt(int value) { write(kNamakoCnt, value); }
int GameSettings::getLoveValue() { return read(kLoveValue); }
void GameSettings::setLoveValue(int value) { write(kLoveValue, value); }
int GameSettings::getNextLoveGaugeValue() { return read(kNextLoveGaugeValue); }
void GameSettings::setNextLoveGaugeValue(int value) { write(kNextLoveGaugeValue, value); }
bool GameSettings::getReviewFlg() { return read(kReviewFlg); }
void GameSettings::setReviewFlg(bool value) { write(kReviewFlg, value); }
int GameSettings::getDispReviewCnt() { return read(kDispReviewCnt); }
void GameSettings::setDispReviewCnt(int value) { write(kDispReviewCnt, value); }
bool GameSettings::getBGMSound() { return read(kBGMSound); }
void GameSettings::setBGMSound(bool value) { write(kBGMSound, value); }
bool GameSettings::getSESound() { return read(kSESound); }
void GameSettings::setSESound(bool value) { write(kSESound, value); }
bool GameSettings::getNotificationFlg() { return read(kNotificationFlg); }
void GameSettings::setNotificationFlg(bool value) { write(kNotificationFlg, value); }
bool GameSettings::getTutorial() { return read(kTutorial); }
void GameSettings::setTutorial(bool value) { write(kTutorial, value); }
int GameSettings::getHoubiPoint() {
    const int stored = read(kHoubiPoint);
    // Limits only what is returned. The stored number stays as it is, and the setter does not
    // limit it either, so an out-of-range value is logged at each reading.
    const int points = std::clamp(stored, 0, kMaxHoubiPoint);
    if (points != stored) eng::log("HoubiPointKey %d is out of range: read as %d", stored, points);
    return points;
}
void GameSettings::setHoubiPoint(int value) { write(kHoubiPoint, value); }
int GameSettings::getMovieTicketNextCnt() { return read(kMovieTicketNextCnt); }
void GameSettings::setMovieTicketNextCnt(int value) { write(kMovieTicketNextCnt, value); }
int GameSettings::getMovieTicketDispCnt() { return read(kMovieTicketDispCnt); }
void GameSettings::setMovieTicketDispCnt(int value) { write(kMovieTicketDispCnt, value); }

// The namako left on the hunt field: one key per index, written by the caller's later save.
int GameSettings::getHouchiNamakoType(int index) {
    const eng::Value* value = findGameData(houchiKey(index));
    // An index that was never stored reads as 0.
    return value ? value->asInt() : 0;
}

void GameSettings::setHouchiNamakoType(int index, int id) {
    // Goes around write, so it neither saves nor marks a batch as pending. The value reaches the
    // file with the next saveGameSettings call or the next setter that writes.
    _gameDataDM->getDicItem()[houchiKey(index)] = eng::Value(id);
}

// --- voice collection -------------------------------------------------------------------------

void GameSettings::checkVoiceEvent() {
    // Adds to the voice collection each voice that the present love value has earned. A reached
    // level leads through its "typeno" to a voice, whose id makes the collection key. Nothing is
    // removed, so repeating the check without a higher love value changes nothing.
    eng::RefPtr<LoveDM> levels = LoveDM::create();
    eng::RefPtr<VoiceDM> voices = VoiceDM::create();
    eng::RefPtr<VoiceZukanDM> collection = VoiceZukanDM::create();
    int love = getLoveValue();
    // The levels 0 … love that have a record, in ascending order: the same walk as counting up
    // level by level, bounded by the table even for a love value read from a damaged file.
    std::set<int> reached;
    for (const eng::Value& entry : levels->getRecords()) {
        const eng::ValueMap& record = entry.asValueMap();
        auto level = record.find("love");
        if (level == record.end()) continue;
        int value = level->second.asInt();
        // The set sorts the levels and drops repeated ones. With a love value of 3, records for
        // levels 0, 2, 3 and 5 leave 0, 2 and 3.
        if (value >= 0 && value <= love) reached.insert(value);
    }
    for (int level : reached) {
        const eng::ValueMap* voice =
            voices->getVoiceType1Info(intValue(*levels->getLoveInfo(level), "typeno"));
        if (!voice) continue;
        std::string key = VoiceZukanDM::keyOf(intValue(*voice, "id"));
        eng::ValueMap& unlocked = collection->getDicItem();
        // An entry already there keeps its value; writing it again would put it back to "0".
        if (unlocked.count(key)) continue;
        unlocked[key] = eng::Value("0");
        // Saved after each new voice, so a check that finds nothing new does not write the file.
        collection->writeSaveFile();
    }
}

// --- platform ---------------------------------------------------------------------------------

bool GameSettings::isAmazon() {
    // Asked again at each call, whereas the constructor stores one answer as the starting value of
    // the in-review flag.
    return UtilCom::isAmazon();
}
