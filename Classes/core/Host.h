#pragma once

#include <string>

#include "core/HostCalls.h"

// The host application as the game sees it: one virtual per host call of HostCalls.h. A host
// overrides the calls it has; the defaults are what a missing method means (queries answer false
// or an empty text, commands do nothing), so a plain Host is the host that does nothing.
// Installed with UtilCom::setHost.
class Host {
public:
    virtual ~Host() = default;

#define NAMAKO_HOST_VIRTUAL(id, Ret, method, Params, Args, ...) \
    virtual Ret method Params {                                \
        unused Args;                                           \
        return Ret();                                          \
    }
    NAMAKO_HOST_CALLS(NAMAKO_HOST_VIRTUAL)
#undef NAMAKO_HOST_VIRTUAL

private:
    template <class... T>
    static void unused(const T&...) {}
};
