#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/platform/jni/JniLocalRef.h"

namespace eng {

// A static Java method found by class path, name and signature. classID is a local reference
// that the caller deletes.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// The engine's native-interface service: keeps the Java VM, hands out the JNIEnv of the calling
// thread, finds host methods and converts strings. Java strings are UTF-16 and are converted here
// for any UTF-8 text (four-byte characters included); the JNI's own "modified UTF-8" is not used.
class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's JNIEnv; a thread that is not attached yet is attached (and detached
    // again when it ends). nullptr, logged, when there is no VM or attaching fails.
    static JNIEnv* getEnv();

    // false when the class or the method does not exist: the lookup error is cleared and not
    // logged (a host without a method simply lacks that feature). Other errors are logged.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature);

    // "" for a null string.
    static std::string jstringToString(JNIEnv* env, jstring text);
    // A new local reference, or nullptr with the Java exception pending when it cannot be made.
    static jstring newString(JNIEnv* env, std::string_view text);

    // When a Java exception is pending: clears it, logs its class and message with the context
    // (the method that was called) and returns true.
    static bool checkAndClearException(JNIEnv* env, const char* context);

    // Calls of a static host method with std::string, int and bool arguments. A missing class or
    // method makes the call do nothing (false, ""); an exception thrown by the method is cleared
    // and logged. Every local reference made for the call is deleted before returning.
    template <class... Args>
    static void callStaticVoidMethod(const char* classPath, const char* methodName, const char* signature,
                                     const Args&... args) {
        invoke(
            classPath, methodName, signature,
            [](const JniMethodInfo& m, auto... a) {
                m.env->CallStaticVoidMethod(m.classID, m.methodID, a...);
            },
            args...);
    }

    template <class... Args>
    static bool callStaticBooleanMethod(const char* classPath, const char* methodName, const char* signature,
                                        const Args&... args) {
        bool result = false;
        const bool completed = invoke(
            classPath, methodName, signature,
            [&result](const JniMethodInfo& m, auto... a) {
                result = m.env->CallStaticBooleanMethod(m.classID, m.methodID, a...) == JNI_TRUE;
            },
            args...);
        return completed && result;
    }

    template <class... Args>
    static std::string callStaticStringMethod(const char* classPath, const char* methodName,
                                              const char* signature, const Args&... args) {
        std::string result;
        const bool completed = invoke(
            classPath, methodName, signature,
            [&result](const JniMethodInfo& m, auto... a) {
                JniLocalRef<jstring> text(
                    m.env, static_cast<jstring>(m.env->CallStaticObjectMethod(m.classID, m.methodID, a...)));
                if (!m.env->ExceptionCheck()) result = jstringToString(m.env, text.get());
            },
            args...);
        return completed ? result : std::string();
    }

    template <class... Args>
    static int callStaticIntMethod(const char* classPath, const char* methodName, const char* signature,
                                   const Args&... args) {
        int result = 0;
        const bool completed = invoke(
            classPath, methodName, signature,
            [&result](const JniMethodInfo& m, auto... a) {
                result = m.env->CallStaticIntMethod(m.classID, m.methodID, a...);
            },
            args...);
        return completed ? result : 0;
    }

    // A byte[] result; nullopt when the method is missing, throws or answers null.
    template <class... Args>
    static std::optional<std::vector<unsigned char>> callStaticBytesMethod(const char* classPath,
                                                                           const char* methodName,
                                                                           const char* signature,
                                                                           const Args&... args) {
        std::optional<std::vector<unsigned char>> result;
        const bool completed = invoke(
            classPath, methodName, signature,
            [&result](const JniMethodInfo& m, auto... a) {
                JniLocalRef<jbyteArray> bytes(m.env, static_cast<jbyteArray>(m.env->CallStaticObjectMethod(
                                                         m.classID, m.methodID, a...)));
                if (!m.env->ExceptionCheck() && bytes) result = bytesOf(m.env, bytes.get());
            },
            args...);
        return completed ? result : std::nullopt;
    }

private:
    static std::vector<unsigned char> bytesOf(JNIEnv* env, jbyteArray array);

    // Looks the method up, converts the arguments, calls, clears a thrown exception. true when the
    // method ran and threw nothing.
    template <class Call, class... Args>
    static bool invoke(const char* classPath, const char* methodName, const char* signature, Call&& call,
                       const Args&... args) {
        JniMethodInfo info;
        if (!getStaticMethodInfo(info, classPath, methodName, signature)) return false;
        JniLocalRef<jclass> classRef(info.env, info.classID);
        auto converted = std::make_tuple(toJava(info.env, args)...);
        if (checkAndClearException(info.env, methodName)) return false;
        std::apply([&](const auto&... a) { call(info, fromHolder(a)...); }, converted);
        return !checkAndClearException(info.env, methodName);
    }

    static JniLocalRef<jstring> toJava(JNIEnv* env, const std::string& text) {
        return {env, newString(env, text)};
    }
    static jint toJava(JNIEnv*, int value) { return value; }
    static jboolean toJava(JNIEnv*, bool value) { return value ? JNI_TRUE : JNI_FALSE; }
    static jfloat toJava(JNIEnv*, float value) { return value; }

    static jstring fromHolder(const JniLocalRef<jstring>& text) { return text.get(); }
    static jint fromHolder(jint value) { return value; }
    static jboolean fromHolder(jboolean value) { return value; }
    static jfloat fromHolder(jfloat value) { return value; }
};

}  // namespace eng
