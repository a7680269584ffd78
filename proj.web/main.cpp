// The game in the browser: the asset pack preloaded into /Resources, the data folder /data kept
// in IndexedDB (pre.js loads it before main runs), the language from the page.
#include <emscripten.h>

#include <memory>

#include "WebSession.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/SdlMixerAudioEngine.h"
#include "start/AppDelegate.h"

namespace {

constexpr const char* kResources = "/Resources";
constexpr const char* kDataFolder = "/data";

// The page's language (shell.html: its ?lang=, else the browser's).
EM_JS(int, pageWantsChinese, (), { return Module.namakoLanguage === "zh" ? 1 : 0; });

std::unique_ptr<AppDelegate> application;
std::unique_ptr<WebSession> session;

}  // namespace

// The browser's back button, from the page.
extern "C" EMSCRIPTEN_KEEPALIVE void namako_back() {
    if (session) session->backKey();
}

// The game steps of 1/60 s run so far, for the page's tests and frame figures.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned namako_steps() {
    return session ? session->stepsRun() : 0;
}

int main() {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setResourceRoot(kResources);
    files.setWritablePath(kDataFolder);
    eng::AudioEngine::install(std::make_unique<eng::SdlMixerAudioEngine>());
    application = std::make_unique<AppDelegate>();
    application->setCurrentLanguage(pageWantsChinese() ? eng::LanguageType::Chinese : eng::LanguageType::Japanese);
    session = std::make_unique<WebSession>(*application, files.getWritablePath());
    if (!session->start()) {
        eng::log("namako: the game could not start in this browser");
        return 1;
    }
    // The loop runs from the browser's animation frames; main returns and the page lives on.
    return 0;
}
