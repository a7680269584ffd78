#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

struct DesktopOptions;

// Puts a data folder into a known state before the game launches, so that a run can start
// anywhere in the game:
// - "--set KEY=VALUE": a settings value. The keys the settings keep in the key-value store
//   (TutorialFlgKey, FirstKey, PopupKey, TabPopupKey, ShopDatekey, TicketDatekey,
//   PostTicketDateKey, LoveGaugeValueKey, STTimeKey) go there, typed as the game reads them;
//   every other key goes into the "GameData" save file as text.
// - "--zukan ID=COUNT": the count of namako ID in the encyclopedia save file.
// - "--voice ID=STATE": voice ID in the voice collection save file, 0 unlocked, 1 played.
// - "--clock YYYY-MM-DDTHH:MM:SS": the local time the simulated wall clock starts at.
// The parsers answer nothing for a malformed value; apply() needs the writable folder and the
// host (the package identifier names the save files) in place.
class DesktopPresets {
public:
    static std::optional<std::pair<std::string, std::string>> parseSetting(const std::string& text);
    static std::optional<std::pair<int, int>> parseZukan(const std::string& text);
    static std::optional<std::pair<int, int>> parseVoice(const std::string& text);
    // Seconds since the epoch of a local date and time; nothing for an impossible one.
    static std::optional<int64_t> parseClock(const std::string& text);

    // Writes every preset of the options; "" or why a preset could not be written.
    static std::string apply(const DesktopOptions& options);

    static bool isKeyValueStoreKey(const std::string& key);
};
