/*
 * Keeps track of the current application object and turns language codes into LanguageType. The
 * newest object wins.
 */
#include "engine/scene/Application.h"

#include <cctype>

#include "engine/base/Log.h"

namespace eng {

namespace {
Application* currentApplication = nullptr;
}

Application::Application() {
    if (currentApplication) log("Application: a second application object replaces the first");
    currentApplication = this;
}

Application::~Application() {
    // An application that was replaced must not clear the pointer to its successor when it goes.
    if (currentApplication == this) currentApplication = nullptr;
}

Application* Application::getInstance() { return currentApplication; }

// Looks at the language part of a code such as "zh", "zh_CN", "zh-Hans" or "ja_JP.UTF-8".
LanguageType Application::languageFromCode(const std::string& code) {
    std::string language;
    for (char c : code) {
        // "zh_CN" stops at the underscore and gives "zh"; an empty code gives Other. The cast is
        // needed because isalpha is undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (language == "ja") return LanguageType::Japanese;
    if (language == "zh") return LanguageType::Chinese;
    if (language == "en") return LanguageType::English;
    return LanguageType::Other;
}

}  // namespace eng
