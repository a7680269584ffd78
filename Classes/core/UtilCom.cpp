/*
 * Sends each host call through host(), so that installing another host redirects all later calls
 * at once.
 */
#include "UtilCom.h"

#include "core/Host.h"

namespace {
Host* installedHost = nullptr;
}  // namespace

void UtilCom::setHost(Host* host) {
    installedHost = host;
}

Host& UtilCom::host() {
    // Built on first use and kept until the program ends, so the returned reference stays valid
    // with no host installed.
    static Host nothing;
    return installedHost ? *installedHost : nothing;
}

// Defines one forwarding method per entry of the list from which the header declares them.
#define NAMAKO_UTILCOM_FORWARD(id, Ret, method, Params, Args, ...) \
    Ret UtilCom::method Params {                                  \
        return host().method Args;                                \
    }
NAMAKO_HOST_CALLS(NAMAKO_UTILCOM_FORWARD)
#undef NAMAKO_UTILCOM_FORWARD

void UtilCom::linePostFile(const std::string& path) {
    twitterPostFile("", path);
}

void UtilCom::facebookPostFile(const std::string& text, const std::string& path) {
    twitterPostFile(text, path);
}
