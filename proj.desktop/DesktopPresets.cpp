/*
 * Parses the preset texts and writes their values into the key-value store and the save files of
 * the data folder. The parsers build on strict helpers that refuse a text unless all of it fits.
 * apply() drops the loaded store, then works through the settings, the encyclopedia counts and the
 * voice states, and stops at the first failure. Nothing is rolled back, so files written before a
 * failure keep their new contents.
 */
#include "DesktopPresets.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <map>

#include "DesktopOptions.h"
#include "core/GameDataDM.h"
#include "core/VoiceZukanDM.h"
#include "core/ZukanDM.h"
#include "engine/base/UserDefault.h"

namespace {

// Decides how applySetting() checks a value and which setter of the store receives it.
enum class StoreType { Bool, Int, Text };

const std::map<std::string, StoreType>& keyValueStoreKeys() {
    static const std::map<std::string, StoreType> keys = {
        {"TutorialFlgKey", StoreType::Bool}, {"FirstKey", StoreType::Bool},
        {"PopupKey", StoreType::Int},        {"TabPopupKey", StoreType::Int},
        {"ShopDatekey", StoreType::Int},     {"TicketDatekey", StoreType::Int},
        {"PostTicketDateKey", StoreType::Int}, {"LoveGaugeValueKey", StoreType::Int},
        {"STTimeKey", StoreType::Text},
    };
    return keys;
}

std::optional<int> parseInt(const std::string& text) {
    int value = 0;
    // The end must be the end of the text: "12a" stops at the "a" and is refused, as are "+5", "
    // 5" and a number too large for an int. A minus sign is accepted.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> parseBool(const std::string& text) {
    if (text == "1" || text == "true") return true;
    if (text == "0" || text == "false") return false;
    return std::nullopt;
}

// "ID=NUMBER" with an id from 0 to 999.
std::optional<std::pair<int, int>> parseIdNumber(const std::string& text) {
    // Splits at the first equals sign, so "12=3" gives 12 and 3, while "12=3=4" fails because
    // "3=4" is no number.
    size_t equals = text.find('=');
    if (equals == std::string::npos) return std::nullopt;
    std::optional<int> id = parseInt(text.substr(0, equals));
    std::optional<int> number = parseInt(text.substr(equals + 1));
    if (!id || !number || *id < 0 || *id > 999) return std::nullopt;
    return std::make_pair(*id, *number);
}


std::string applySetting(const std::string& key, const std::string& value, GameDataDM& gameData) {
    auto found = keyValueStoreKeys().find(key);
    // A key outside the table is never refused. It changes only the dictionary in memory here;
    // apply() writes the file afterwards.
    if (found == keyValueStoreKeys().end()) {
        gameData.getDicItem()[key] = eng::Value(value.c_str());
        return "";
    }
    eng::UserDefault& store = eng::UserDefault::getInstance();
    switch (found->second) {
        case StoreType::Bool:
            if (std::optional<bool> flag = parseBool(value)) {
                store.setBoolForKey(key, *flag);
                return "";
            }
            return key + " takes 0 or 1, not \"" + value + "\"";
        case StoreType::Int:
            if (std::optional<int> number = parseInt(value)) {
                store.setIntegerForKey(key, *number);
                return "";
            }
            return key + " takes a whole number, not \"" + value + "\"";
        case StoreType::Text:
            store.setStringForKey(key, value);
            return "";
    }
    // Each StoreType returns inside the switch; this line only gives the function an ending.
    return "";
}

}  // namespace

bool DesktopPresets::isKeyValueStoreKey(const std::string& key) { return keyValueStoreKeys().count(key) > 0; }

std::optional<std::pair<std::string, std::string>> DesktopPresets::parseSetting(const std::string& text) {
    size_t equals = text.find('=');
    // The key must not be empty, but the value may be, and it may hold further equals signs:
    // "A=b=c" gives "A" and "b=c".
    if (equals == std::string::npos || equals == 0) return std::nullopt;
    return std::make_pair(text.substr(0, equals), text.substr(equals + 1));
}

std::optional<std::pair<int, int>> DesktopPresets::parseZukan(const std::string& text) {
    std::optional<std::pair<int, int>> entry = parseIdNumber(text);
    if (!entry || entry->second < 0) return std::nullopt;
    return entry;
}

std::optional<std::pair<int, int>> DesktopPresets::parseVoice(const std::string& text) {
    std::optional<std::pair<int, int>> entry = parseIdNumber(text);
    if (!entry || (entry->second != 0 && entry->second != 1)) return std::nullopt;
    return entry;
}

std::optional<int64_t> DesktopPresets::parseClock(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The full form has 19 characters, which rules out shortened fields such as
    // "2024-1-5T10:00:00". Exactly six conversions must succeed; a seventh would mean that a
    // character followed the seconds.
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) !=
            6) {
        return std::nullopt;
    }
    std::tm parts{};
    // The tm structure counts years from 1900 and months from 0, so March 2024 is 124 and 2.
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // A negative value leaves it to mktime to find out whether summer time applies.
    parts.tm_isdst = -1;
    // mktime rewrites its argument, so the fields as asked are kept for the comparison.
    const std::tm asked = parts;
    const time_t seconds = std::mktime(&parts);
    // mktime moves impossible fields on (the 31st of April becomes the 1st of May): refuse those.
    if (seconds == static_cast<time_t>(-1) || parts.tm_year != asked.tm_year || parts.tm_mon != asked.tm_mon ||
        parts.tm_mday != asked.tm_mday || parts.tm_min != asked.tm_min || parts.tm_sec != asked.tm_sec) {
        return std::nullopt;
    }
    return static_cast<int64_t>(seconds);
}

std::string DesktopPresets::apply(const DesktopOptions& options) {
    // The store is read afresh from the data folder the run uses.
    eng::UserDefault::destroyInstance();
    if (!options.settingValues.empty()) {
        eng::RefPtr<GameDataDM> gameData = GameDataDM::create();
        bool gameDataChanged = false;
        for (const auto& [key, value] : options.settingValues) {
            std::string failure = applySetting(key, value, *gameData);
            // Leaving here skips both the flush and the GameData file below.
            if (!failure.empty()) return failure;
            // One key outside the store is enough to have the GameData file written, once for all
            // settings.
            gameDataChanged = gameDataChanged || !isKeyValueStoreKey(key);
        }
        if (!eng::UserDefault::getInstance().flush()) return "cannot write the key-value store";
        if (gameDataChanged && !gameData->writeSaveFile()) return "cannot write the GameData save file";
    }
    if (!options.zukanCounts.empty()) {
        eng::RefPtr<ZukanDM> zukan = ZukanDM::create();
        // Entries are applied in order, so the last count given for an id wins.
        for (const auto& [id, count] : options.zukanCounts) zukan->getDicItem()[ZukanDM::keyOf(id)] = eng::Value(count);
        if (!zukan->writeSaveFile()) return "cannot write the encyclopedia save file";
    }
    if (!options.voiceStates.empty()) {
        eng::RefPtr<VoiceZukanDM> voices = VoiceZukanDM::create();
        for (const auto& [id, state] : options.voiceStates) voices->getDicItem()[VoiceZukanDM::keyOf(id)] = eng::Value(state);
        if (!voices->writeSaveFile()) return "cannot write the voice collection save file";
    }
    return "";
}
