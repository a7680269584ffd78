/*
 * Defines the JniHost methods by expanding the host-call list, each forwarding its arguments with
 * its descriptor to HostCall::call.
 */
#include "JniHost.h"

#include "HostCall.h"

#define NAMAKO_JNI_HOST_FORWARD(id, Ret, method, Params, Args, ...)                \
    Ret JniHost::method Params {                                                  \
        return HostCall::call<Ret>(HostMethods::id NAMAKO_HOST_MORE_ARGS Args); \
    }
NAMAKO_HOST_CALLS(NAMAKO_JNI_HOST_FORWARD)
#undef NAMAKO_JNI_HOST_FORWARD
