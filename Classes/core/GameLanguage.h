#pragma once

#include <string>

// The game's language as its texts, fonts and pictures need it: Chinese when the settings' China
// flag is set, Japanese otherwise. Chinese variants of pictures and tables add "_ch" to the name,
// before the extension.
class GameLanguage {
public:
    static bool isChinese();
    // The bitmap font of the game's texts.
    static std::string gameFont();
    // The name of the variant in the game's language: "Title_4.png" → "Title_4_ch.png" in
    // Chinese; a name without an extension gets the suffix at its end.
    static std::string named(const std::string& name);
    static std::string named(const std::string& name, bool chinese);
    // The text of the game's language.
    static std::string text(const std::string& japanese, const std::string& chinese);
};
