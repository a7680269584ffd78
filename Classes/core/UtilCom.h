#pragma once

#include <string>

#include "core/HostCalls.h"

class Host;

// The game's only way to the host application: each host call of HostCalls.h forwards to the
// installed host. With no host installed the host that does nothing answers: queries answer false
// or "" and commands do nothing.
class UtilCom {
public:
    // The host is not owned; whoever installs it uninstalls it (nullptr) before destroying it.
    static void setHost(Host* host);
    // The installed host, or the host that does nothing.
    static Host& host();

#define NAMAKO_UTILCOM_CALL(id, Ret, method, Params, ...) static Ret method Params;
    NAMAKO_HOST_CALLS(NAMAKO_UTILCOM_CALL)
#undef NAMAKO_UTILCOM_CALL

    // Posting to the other services shares through the same host call.
    static void linePostFile(const std::string& path);
    static void facebookPostFile(const std::string& text, const std::string& path);
    static bool isiPad() { return false; }

    // Gameplay recording and posting without a picture: no host service, nothing happens.
    static bool isLobiSupport() { return false; }
    static void showMovie() {}
    static void movieRecStart() {}
    static void movieRecStop() {}
    static void movieRecPause() {}
    static void movieRecResume() {}
    static void sendMovie(int /*n*/) {}
    static void twitterPost(const std::string& /*text*/) {}
};
