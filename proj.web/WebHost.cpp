#include "WebHost.h"

#include <emscripten.h>

namespace {

// navigator.share needs the page's own gesture in some browsers; a refusal or a missing share
// sheet falls back to the clipboard, and a clipboard that is refused too is only logged.
EM_JS(void, shareInPage, (const char* utf8Text), {
    const text = UTF8ToString(utf8Text);
    const copy = () => {
        if (!navigator.clipboard) {
            console.warn("namako: nothing to share with in this browser");
            return;
        }
        navigator.clipboard.writeText(text).then(
            () => Module.namakoNotice && Module.namakoNotice("copied"),
            (error) => console.warn("namako: cannot copy the shared text: " + error));
    };
    if (navigator.share) {
        navigator.share({text : text}).catch((error) => {
            if (error && error.name === "AbortError") return;
            copy();
        });
    } else {
        copy();
    }
});

}  // namespace

WebHost::WebHost(const std::string& dataFolder, bool amazon) : DesktopHost(dataFolder, amazon, true) {}

void WebHost::twitterPostFile(const std::string& text, const std::string& path) {
    DesktopHost::twitterPostFile(text, path);
    shareInPage(text.c_str());
}
