/*
 * Carries a play's starting state between options and text: of copies it from the options, lines
 * prints it, read parses one line back into the fields and applyTo merges them into another run's
 * options. read adds to what the object already holds, so one object collects a header line by
 * line. What lines prints and what read accepts must change together, or new recordings stop
 * loading.
 */
#include "RecordingHeader.h"

#include <charconv>
#include <ctime>
#include <sstream>

#include "DesktopOptions.h"
#include "DesktopPresets.h"

namespace {

// Anything but Chinese is written as ja; read accepts just these two codes.
std::string languageName(eng::LanguageType language) {
    return language == eng::LanguageType::Chinese ? "zh" : "ja";
}

template <typename Pairs>
void prepend(Pairs& to, const Pairs& from) {
    // Keeps the order within from: [a, b] put before [c] gives [a, b, c].
    to.insert(to.begin(), from.begin(), from.end());
}

}  // namespace

RecordingHeader RecordingHeader::of(const DesktopOptions& options) {
    RecordingHeader header;
    header.seed = options.seed;
    header.language = options.language;
    header.amazon = options.amazon;
    header.clockStart = options.clockStart;
    header.settingValues = options.settingValues;
    header.zukanCounts = options.zukanCounts;
    header.voiceStates = options.voiceStates;
    header.openHelp = options.openHelp;
    return header;
}

std::vector<std::string> RecordingHeader::lines() const {
    std::vector<std::string> out{kMarker};
    if (seed) out.push_back("# seed " + std::to_string(*seed));
    if (language) out.push_back("# lang " + languageName(*language));
    // Written in both states, while an unset optional or a false openHelp leaves no line.
    out.push_back(std::string("# amazon ") + (amazon ? "1" : "0"));
    if (clockStart) out.push_back("# clock " + formatClock(*clockStart));
    for (const auto& [key, value] : settingValues) out.push_back("# set " + key + "=" + value);
    for (const auto& [id, count] : zukanCounts)
        out.push_back("# zukan " + std::to_string(id) + "=" + std::to_string(count));
    for (const auto& [id, state] : voiceStates)
        out.push_back("# voice " + std::to_string(id) + "=" + std::to_string(state));
    if (openHelp) out.push_back("# open help");
    return out;
}

std::string RecordingHeader::read(const std::string& line) {
    // Drops the leading '#'. The line must not be empty, since substr(1) would throw;
    // Script::parse passes only lines that start with '#'.
    std::istringstream in(line.substr(1));
    std::string name, value, extra;
    in >> name >> value;
    // A bare "#" is accepted as an empty comment.
    if (name.empty()) return "";
    // Values end at white space, so "# seed 7 8" fails with "seed needs one value".
    if (value.empty() || (in >> extra)) return name + " needs one value";
    if (name == "seed") {
        uint32_t parsed = 0;
        // An unsigned target refuses "-1", and 4294967296 is out of range. The end check catches a
        // tail such as "7x", where parsing stops at the x.
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        if (error != std::errc() || end != value.data() + value.size()) return "bad seed \"" + value + "\"";
        seed = parsed;
    } else if (name == "lang") {
        if (value != "ja" && value != "zh") return "lang must be ja or zh, not \"" + value + "\"";
        language = value == "zh" ? eng::LanguageType::Chinese : eng::LanguageType::Japanese;
    } else if (name == "amazon") {
        if (value != "0" && value != "1") return "amazon must be 0 or 1, not \"" + value + "\"";
        amazon = value == "1";
    } else if (name == "clock") {
        clockStart = DesktopPresets::parseClock(value);
        if (!clockStart) return "bad clock \"" + value + "\"";
    } else if (name == "set") {
        auto setting = DesktopPresets::parseSetting(value);
        if (!setting) return "bad set \"" + value + "\"";
        // Presets pile up in line order, while a repeated seed, lang, amazon or clock line
        // replaces the earlier value.
        settingValues.push_back(*setting);
    } else if (name == "zukan") {
        auto entry = DesktopPresets::parseZukan(value);
        if (!entry) return "bad zukan \"" + value + "\"";
        zukanCounts.push_back(*entry);
    } else if (name == "voice") {
        auto entry = DesktopPresets::parseVoice(value);
        if (!entry) return "bad voice \"" + value + "\"";
        voiceStates.push_back(*entry);
    } else if (name == "open") {
        if (value != "help") return "open must be help, not \"" + value + "\"";
        openHelp = true;
    } else {
        return "unknown header line \"" + line + "\"";
    }
    return "";
}

void RecordingHeader::applyTo(DesktopOptions& options) const {
    if (!options.seed) options.seed = seed;
    if (!options.languageGiven && language) options.language = *language;
    // Either side can switch this on; neither can switch off what the other has set.
    options.amazon = options.amazon || amazon;
    if (!options.clockStart) options.clockStart = clockStart;
    prepend(options.settingValues, settingValues);
    prepend(options.zukanCounts, zukanCounts);
    prepend(options.voiceStates, voiceStates);
    options.openHelp = options.openHelp || openHelp;
}

std::string RecordingHeader::formatClock(int64_t epochSeconds) {
    std::time_t moment = static_cast<std::time_t>(epochSeconds);
    std::tm parts{};
    // Uses the machine's time zone, so the same moment prints differently in another zone.
    localtime_r(&moment, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}
