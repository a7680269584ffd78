/*
 * Chooses between Japanese and Chinese fonts, file names and texts by reading the China flag from
 * the settings at each call.
 */
#include "GameLanguage.h"

#include "core/GameSettings.h"

namespace {
constexpr const char* kChineseSuffix = "_ch";
}  // namespace

bool GameLanguage::isChinese() {
    return GameSettings::sharedSettings()->getChinaFlg();
}

std::string GameLanguage::gameFont() {
    return isChinese() ? "FontGameCH.fnt" : "FontGame.fnt";
}

std::string GameLanguage::named(const std::string& name) {
    return named(name, isChinese());
}

std::string GameLanguage::named(const std::string& name, bool chinese) {
    if (!chinese) return name;
    // The last dot marks the extension, so "a.b.png" becomes "a.b_ch.png".
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return name + kChineseSuffix;
    return name.substr(0, dot) + kChineseSuffix + name.substr(dot);
}

std::string GameLanguage::text(const std::string& japanese, const std::string& chinese) {
    return isChinese() ? chinese : japanese;
}
