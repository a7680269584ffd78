#pragma once

#include <string>

#include "HostNotice.h"
#include "HostPrompt.h"
#include "engine/scene/Application.h"

// The words the simulated host shows over the game, in the game's language (Chinese, otherwise
// Japanese). Every text here is listed in Resources/texts/FontHost.txt, the font that draws it.
struct HostPromptTexts {
    std::string title;  // the box's title bar; the video's caption
    std::string body;   // the advertisement, or the price; "" when none
    std::string left;   // later / cancel; "" when the prompt has no pair of buttons
    std::string right;  // review / exit / buy
    std::string close;  // the advertisement's single button

    static HostPromptTexts of(const HostPrompt& prompt, eng::LanguageType language);
    // The word on the banner strip.
    static std::string bannerText(eng::LanguageType language);
    // The title of a notice of what the host did.
    static std::string noticeTitle(HostNotice::Kind kind, eng::LanguageType language);
    // Where a shared picture went ("" for one that could not be kept).
    static std::string pictureLine(const std::string& picture, eng::LanguageType language);
};
