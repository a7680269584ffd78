#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "HostMethods.h"
#include "engine/platform/jni/JniHelper.h"

// Calls of the host methods of HostMethods.h: a missing method does nothing (false, 0, "",
// nullopt), an exception it throws is cleared and logged.
namespace HostCall {

template <class... Args>
void run(const HostMethod& method, const Args&... args) {
    eng::JniHelper::callStaticVoidMethod(method.classPath, method.name, method.signature, args...);
}

template <class... Args>
bool ask(const HostMethod& method, const Args&... args) {
    return eng::JniHelper::callStaticBooleanMethod(method.classPath, method.name, method.signature, args...);
}

template <class... Args>
int askNumber(const HostMethod& method, const Args&... args) {
    return eng::JniHelper::callStaticIntMethod(method.classPath, method.name, method.signature, args...);
}

template <class... Args>
std::string askText(const HostMethod& method, const Args&... args) {
    return eng::JniHelper::callStaticStringMethod(method.classPath, method.name, method.signature, args...);
}

template <class... Args>
std::optional<std::vector<unsigned char>> askBytes(const HostMethod& method, const Args&... args) {
    return eng::JniHelper::callStaticBytesMethod(method.classPath, method.name, method.signature, args...);
}

// The call of the kind that answers Ret: nothing, a flag or a text.
template <class Ret, class... Args>
Ret call(const HostMethod& method, const Args&... args) {
    if constexpr (std::is_void_v<Ret>) {
        run(method, args...);
    } else if constexpr (std::is_same_v<Ret, bool>) {
        return ask(method, args...);
    } else {
        static_assert(std::is_same_v<Ret, std::string>, "host calls answer nothing, a flag or a text");
        return askText(method, args...);
    }
}

}  // namespace HostCall
