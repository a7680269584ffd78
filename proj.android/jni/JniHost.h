#pragma once

#include "core/Host.h"

// The host application reached through JNI: every host call of HostCalls.h is a static method
// of the host activity or of the host utility class (HostClassPaths.h). A method that the host
// lacks is skipped (false, "", nothing); an exception it throws is cleared and logged.
class JniHost : public Host {
public:
#define NAMAKO_JNI_HOST_CALL(id, Ret, method, Params, ...) Ret method Params override;
    NAMAKO_HOST_CALLS(NAMAKO_JNI_HOST_CALL)
#undef NAMAKO_JNI_HOST_CALL
};
