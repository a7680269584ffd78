#pragma once

#include <string>

namespace eng {

enum class LanguageType { Japanese, Chinese, English, Other };

// The application object that a platform starts: the launch, background and foreground hooks.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The device language, as the platform reported it at start.
    LanguageType getCurrentLanguage() const { return _language; }
    void setCurrentLanguage(LanguageType language) { _language = language; }
    // "ja", "zh", "en" …
    static LanguageType languageFromCode(const std::string& code);

private:
    LanguageType _language = LanguageType::Japanese;
};

}  // namespace eng
