#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Application.h"

struct DesktopOptions;

// What a recorded play started from, kept as comment lines at the top of the recording after the
// marker line "# namako recording": "# seed N", "# lang ja|zh", "# amazon 0|1",
// "# clock YYYY-MM-DDTHH:MM:SS", and the presets "# set KEY=VALUE", "# zukan ID=COUNT",
// "# voice ID=STATE", "# open help", each as on the command line. A replay takes them unless its
// command line gives the seed, the language or the clock itself; its own presets come after the
// recording's (so they win) and --amazon or --open help add to them.
struct RecordingHeader {
    static constexpr const char* kMarker = "# namako recording";

    std::optional<uint32_t> seed;
    std::optional<eng::LanguageType> language;
    bool amazon = false;
    std::optional<int64_t> clockStart;
    std::vector<std::pair<std::string, std::string>> settingValues;
    std::vector<std::pair<int, int>> zukanCounts;
    std::vector<std::pair<int, int>> voiceStates;
    bool openHelp = false;

    // What a run of these options starts from.
    static RecordingHeader of(const DesktopOptions& options);
    // The header lines, the marker first.
    std::vector<std::string> lines() const;
    // Reads one header line ("# seed 7" …); "" or why it is malformed.
    std::string read(const std::string& line);
    void applyTo(DesktopOptions& options) const;

    // The local time of a moment as --clock takes it.
    static std::string formatClock(int64_t epochSeconds);
};
