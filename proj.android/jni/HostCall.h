#pragma once

#include <optional>
#include <string>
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

}  // namespace HostCall
