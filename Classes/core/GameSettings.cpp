#include "GameSettings.h"

#include <cstdlib>
#include <set>
#include <string>

#include "LoveDM.h"
#include "UtilCom.h"
#include "VoiceDM.h"
#include "VoiceZukanDM.h"
#include "WallClock.h"
#include "engine/base/UserDefault.h"

namespace {

GameSettings* sharedInstance = nullptr;
eng::LanguageType fallbackLanguage = eng::LanguageType::Japanese;

const int kOldestDate = 19700101;

eng::UserDefault& store() {
    return eng::UserDefault::getInstance();
}

int storedInt(const char* key, int defaultValue) {
    return store().getIntegerForKey(key, defaultValue);
}

void storeInt(const char* key, int value) {
    store().setIntegerForKey(key, value);
    store().flush();
}

void storeBool(const char* key, bool value) {
    store().setBoolForKey(key, value);
    store().flush();
}

int intValue(const eng::ValueMap& record, const char* key) {
    auto it = record.find(key);
    return it == record.end() ? 0 : it->second.asInt();
}

std::string houchiKey(int index) {
    return "NamakoTypeKey_" + std::to_string(index);
}

timeval now() { return WallClock::now(); }

}  // namespace

GameSettings* GameSettings::sharedSettings() {
    if (!sharedInstance) sharedInstance = new GameSettings();
    return sharedInstance;
}

void GameSettings::purgeSharedSettings() {
    delete sharedInstance;
    sharedInstance = nullptr;
}

void GameSettings::setFallbackLanguage(eng::LanguageType language) {
    fallbackLanguage = language;
}

eng::LanguageType GameSettings::deviceLanguage() {
    eng::Application* application = eng::Application::getInstance();
    return application ? application->getCurrentLanguage() : fallbackLanguage;
}

GameSettings::GameSettings() {
    _gameDataDM = GameDataDM::create();
    if (!store().getBoolForKey("FirstKey", false)) storeBool("FirstKey", true);
    eng::LanguageType language = deviceLanguage();
    _local = language == eng::LanguageType::Japanese;
    _chinaFlg = language == eng::LanguageType::Chinese;
    _inReviewFlg = isAmazon();
}

// --- game-data helpers ------------------------------------------------------------------------

const eng::Value* GameSettings::findGameData(const std::string& key) const {
    const eng::ValueMap& data = _gameDataDM->getDicItem();
    auto it = data.find(key);
    return it == data.end() ? nullptr : &it->second;
}

int GameSettings::readGameDataInt(const std::string& key, int defaultValue) {
    if (const eng::Value* value = findGameData(key)) return value->asInt();
    int takenOver = store().getIntegerForKey(key, defaultValue);
    writeGameDataInt(key, takenOver);
    return takenOver;
}

bool GameSettings::readGameDataBool(const std::string& key, bool defaultValue) {
    if (const eng::Value* value = findGameData(key)) return value->asBool();
    bool takenOver = store().getBoolForKey(key, defaultValue);
    writeGameDataBool(key, takenOver);
    return takenOver;
}

void GameSettings::writeGameDataInt(const std::string& key, int value) {
    _gameDataDM->getDicItem()[key] = eng::Value(value);
    _gameDataDM->writeSaveFile();
}

void GameSettings::writeGameDataBool(const std::string& key, bool value) {
    _gameDataDM->getDicItem()[key] = eng::Value(value);
    _gameDataDM->writeSaveFile();
}

bool GameSettings::saveGameSettings() {
    return _gameDataDM->writeSaveFile();
}

// --- key-value store --------------------------------------------------------------------------

bool GameSettings::getTutorialFlg() {
    return store().getBoolForKey("TutorialFlgKey", false);
}
void GameSettings::setTutorialFlg(bool value) {
    storeBool("TutorialFlgKey", value);
}
int GameSettings::getDispPopCnt() {
    return storedInt("PopupKey", 0);
}
void GameSettings::setDispPopCnt(int value) {
    storeInt("PopupKey", value);
}
int GameSettings::getDispTabPopCnt() {
    return storedInt("TabPopupKey", 0);
}
void GameSettings::setDispTabPopCnt(int value) {
    storeInt("TabPopupKey", value);
}
int GameSettings::getShopDate() {
    return storedInt("ShopDatekey", kOldestDate);
}
void GameSettings::setShopDate(int date) {
    storeInt("ShopDatekey", date);
}
int GameSettings::getTicketDate() {
    return storedInt("TicketDatekey", kOldestDate);
}
void GameSettings::setTicketDate(int date) {
    storeInt("TicketDatekey", date);
}
int GameSettings::getPostTicketDate() {
    return storedInt("PostTicketDateKey", kOldestDate);
}
void GameSettings::setPostTicketDate(int date) {
    storeInt("PostTicketDateKey", date);
}
int GameSettings::getLoveGaugeValue() {
    return storedInt("LoveGaugeValueKey", 0);
}
void GameSettings::setLoveGaugeValue(int value) {
    storeInt("LoveGaugeValueKey", value);
}

void GameSettings::setStTime(const timeval& time) {
    store().setStringForKey("STTimeKey", std::to_string(static_cast<long>(time.tv_sec)));
    store().flush();
}

timeval GameSettings::getStTime() {
    timeval time = now();
    time.tv_sec = std::strtol(store().getStringForKey("STTimeKey", "0").c_str(), nullptr, 10);
    return time;
}

double GameSettings::getTimeSpan() {
    timeval start = getStTime();
    _edTime = now();
    double milliseconds =
        (static_cast<double>(_edTime.tv_sec) - static_cast<double>(start.tv_sec)) * 1000.0 +
        (static_cast<double>(_edTime.tv_usec) - static_cast<double>(start.tv_usec)) / 1000.0;
    return milliseconds / 1000.0;
}

// --- game-data save file ----------------------------------------------------------------------

int GameSettings::getTicketCnt() {
    return readGameDataInt("Ticketkey", 0);
}
void GameSettings::setTicketCnt(int value) {
    writeGameDataInt("Ticketkey", value);
}
bool GameSettings::getOpeningFlg() {
    return readGameDataBool("OpeningFlgKey", false);
}
void GameSettings::setOpeningFlg(bool value) {
    writeGameDataBool("OpeningFlgKey", value);
}
bool GameSettings::getVoiceCompFlg() {
    return readGameDataBool("VoiceCompFlgKey", false);
}
void GameSettings::setVoiceCompFlg(bool value) {
    writeGameDataBool("VoiceCompFlgKey", value);
}
int GameSettings::getExpPoint() {
    return readGameDataInt("ExpPointKey", 0);
}
void GameSettings::setExpPoint(int value) {
    writeGameDataInt("ExpPointKey", value);
}
int GameSettings::getStoneCnt() {
    return readGameDataInt("Stonekey", 0);
}
void GameSettings::setStoneCnt(int value) {
    writeGameDataInt("Stonekey", value);
}
int GameSettings::getNamakoCnt() {
    return readGameDataInt("Namakokey", 0);
}
void GameSettings::setNamakoCnt(int value) {
    writeGameDataInt("Namakokey", value);
}

int GameSettings::getHouchiNamakoType(int index) {
    const eng::Value* value = findGameData(houchiKey(index));
    return value ? value->asInt() : 0;
}

void GameSettings::setHouchiNamakoType(int index, int id) {
    _gameDataDM->getDicItem()[houchiKey(index)] = eng::Value(id);
}

int GameSettings::getLoveValue() {
    const eng::Value* saved = findGameData("LoveValueKey");
    if (!saved) return readGameDataInt("LoveValueKey", 0);
    int fromFile = saved->asInt();
    int fromStore = storedInt("LoveValueKey", 0);
    if (fromFile >= fromStore) return fromFile;
    writeGameDataInt("LoveValueKey", fromStore);
    return fromStore;
}

void GameSettings::setLoveValue(int value) {
    writeGameDataInt("LoveValueKey", value);
}
int GameSettings::getNextLoveGaugeValue() {
    return readGameDataInt("NextLoveGaugeValueKey", 15);
}
void GameSettings::setNextLoveGaugeValue(int value) {
    writeGameDataInt("NextLoveGaugeValueKey", value);
}
bool GameSettings::getReviewFlg() {
    return readGameDataBool("Review2Key", false);
}
void GameSettings::setReviewFlg(bool value) {
    writeGameDataBool("Review2Key", value);
}
int GameSettings::getDispReviewCnt() {
    return readGameDataInt("ReviewCntKey", 0);
}
void GameSettings::setDispReviewCnt(int value) {
    writeGameDataInt("ReviewCntKey", value);
}
bool GameSettings::getBGMSound() {
    return readGameDataBool("BGMSoundKey", true);
}
void GameSettings::setBGMSound(bool value) {
    writeGameDataBool("BGMSoundKey", value);
}
bool GameSettings::getSESound() {
    return readGameDataBool("SESoundKey", true);
}
void GameSettings::setSESound(bool value) {
    writeGameDataBool("SESoundKey", value);
}
bool GameSettings::getNotificationFlg() {
    return readGameDataBool("Notificationkey", true);
}
void GameSettings::setNotificationFlg(bool value) {
    writeGameDataBool("Notificationkey", value);
}
bool GameSettings::getTutorial() {
    return readGameDataBool("Tutorialkey", false);
}
void GameSettings::setTutorial(bool value) {
    writeGameDataBool("Tutorialkey", value);
}
int GameSettings::getHoubiPoint() {
    return readGameDataInt("HoubiPointKey", 0);
}
void GameSettings::setHoubiPoint(int value) {
    writeGameDataInt("HoubiPointKey", value);
}

int GameSettings::getMovieTicketNextCnt() {
    const eng::Value* value = findGameData("MovieTicketNextCntKey");
    return value ? value->asInt() : 5;
}

void GameSettings::setMovieTicketNextCnt(int value) {
    writeGameDataInt("MovieTicketNextCntKey", value);
}

int GameSettings::getMovieTicketDispCnt() {
    const eng::Value* value = findGameData("MovieTicketDispCntKey");
    return value ? value->asInt() : 0;
}

void GameSettings::setMovieTicketDispCnt(int value) {
    writeGameDataInt("MovieTicketDispCntKey", value);
}

// --- voice collection -------------------------------------------------------------------------

void GameSettings::checkVoiceEvent() {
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
        if (value >= 0 && value <= love) reached.insert(value);
    }
    for (int level : reached) {
        const eng::ValueMap* voice =
            voices->getVoiceType1Info(intValue(*levels->getLoveInfo(level), "typeno"));
        if (!voice) continue;
        std::string key = "ZukanID_" + std::to_string(intValue(*voice, "id"));
        eng::ValueMap& unlocked = collection->getDicItem();
        if (unlocked.count(key)) continue;
        unlocked[key] = eng::Value("0");
        collection->writeSaveFile();
    }
}

// --- platform ---------------------------------------------------------------------------------

bool GameSettings::isAmazon() {
    return UtilCom::isAmazon();
}
