/*
 * Ties the simulated host, its overlay and the browser's main loop together for one play. A file
 * write only raises a flag, and the hook after each frame turns it into a single copy of the data
 * folder, however many files that frame wrote.
 */
#include "WebSession.h"

#include <emscripten.h>

#include "core/UtilCom.h"
#include "engine/base/FileUtils.h"

namespace {

// The page's store of the data folder (pre.js): copies it into IndexedDB, one copy at a time.
EM_JS(void, storeDataFolder, (), { Module.namakoStoreData(); });

}  // namespace

WebSession::WebSession(eng::Application& application, const std::string& dataFolder)
    : _host(dataFolder, false), _overlay(_host, application.getCurrentLanguage()), _loop(application) {
    UtilCom::setHost(&_host);
    eng::FileUtils::getInstance().setWriteObserver([this](const std::string&) { _written = true; });
    _loop.setOverlayDrawer([this](eng::Renderer& renderer) { _overlay.draw(renderer); });
    _loop.setPressInterceptor([this](eng::Vec2 windowPoint) { return _overlay.press(windowPoint); });
    _loop.setBackInterceptor([this] { return _overlay.back(); });
    _loop.setAfterFrame([this] { storeWrittenFiles(); });
}

WebSession::~WebSession() {
    // Both registrations live in globals and point into this object, so they must go before its
    // members do.
    eng::FileUtils::getInstance().setWriteObserver(nullptr);
    UtilCom::setHost(nullptr);
}

bool WebSession::start() {
    if (!_loop.start()) return false;
    _host.startClock();
    return true;
}

void WebSession::storeWrittenFiles() {
    if (!_written) return;
    _written = false;
    storeDataFolder();
}
