/*
 * Connects native code to Java: it keeps the VM pointer, finds a JNIEnv for the calling thread,
 * looks up static methods and copies strings and byte arrays across. setJavaVM() has to come
 * first, because getEnv() has nothing to ask without it. A call made through the header's
 * templates passes through getStaticMethodInfo(), the argument conversion and
 * checkAndClearException(). JNI forbids most calls while an exception is pending, so the error
 * paths here take the exception, clear it, and only then call Java again to describe it.
 */
#include "engine/platform/jni/JniHelper.h"

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/jni/Utf16.h"

namespace eng {

// Lets uint16_t buffers go to GetStringRegion and NewString without a cast.
static_assert(std::is_same_v<jchar, uint16_t>, "Java chars are UTF-16 code units");

namespace {

// Atomic because any thread may ask for its JNIEnv while another one stores the pointer.
std::atomic<JavaVM*> javaVM{nullptr};

// A thread that JniHelper attached is detached when it ends; otherwise the VM would wait for it
// (or keep its Java thread object) forever.
struct AttachedThread {
    // Set only by attachCurrentThread(). A thread that Java created, or that other code attached,
    // keeps false and is not detached here.
    bool attached = false;
    ~AttachedThread() {
        if (attached) javaVM.load()->DetachCurrentThread();
    }
};
// Being thread_local, its destructor runs on the ending thread itself, which DetachCurrentThread
// requires.
thread_local AttachedThread attachedThread;

JNIEnv* attachCurrentThread(JavaVM* vm) {
    JNIEnv* env = nullptr;
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the desktop JDK's as void**, hence the
    // two forms of the call.
    const jint result = vm->AttachCurrentThread(&env, nullptr);
#else
    const jint result = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (result != JNI_OK) {
        eng::log("JNI: attaching the thread to the Java VM failed (%d)", static_cast<int>(result));
        return nullptr;
    }
    attachedThread.attached = true;
    return env;
}

// Must be called with no exception pending, since it starts with FindClass. A class that cannot be
// found counts as "not an instance", and the exception raised by that lookup is cleared.
bool isInstanceOf(JNIEnv* env, jthrowable throwable, const char* classPath) {
    JniLocalRef<jclass> type(env, env->FindClass(classPath));
    if (!type) {
        env->ExceptionClear();
        return false;
    }
    return env->IsInstanceOf(throwable, type.get()) == JNI_TRUE;
}

// "java.lang.IllegalStateException: message", as Throwable.toString() says it.
std::string describeOne(JNIEnv* env, jthrowable throwable) {
    JniLocalRef<jclass> type(env, env->GetObjectClass(throwable));
    jmethodID toString = env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;");
    // When GetMethodID fails it returns null with an exception pending, so the call is skipped and
    // the check below handles both that case and a toString() that throws.
    JniLocalRef<jstring> text(
        env, toString ? static_cast<jstring>(env->CallObjectMethod(throwable, toString)) : nullptr);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "(no description)";
    }
    return JniHelper::jstringToString(env, text.get());
}

// The exception and, for a wrapper such as ExceptionInInitializerError, its direct cause.
std::string describe(JNIEnv* env, jthrowable throwable) {
    // Goes one level deep only, giving for example "java.lang.ExceptionInInitializerError (caused
    // by java.lang.IllegalStateException: message)". If getCause() itself throws, the first part
    // is still returned. No exception is left pending.
    std::string description = describeOne(env, throwable);
    JniLocalRef<jclass> type(env, env->GetObjectClass(throwable));
    jmethodID getCause = env->GetMethodID(type.get(), "getCause", "()Ljava/lang/Throwable;");
    JniLocalRef<jthrowable> cause(
        env, getCause ? static_cast<jthrowable>(env->CallObjectMethod(throwable, getCause)) : nullptr);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return description;
    }
    if (cause && !env->IsSameObject(cause.get(), throwable))
        description += " (caused by " + describeOne(env, cause.get()) + ")";
    return description;
}

// After a failed FindClass or GetStaticMethodID: a class or method that does not exist is an
// expected answer and stays silent; anything else (a failing static initialiser, say) is logged.
void clearLookupFailure(JNIEnv* env, const char* what) {
    // The reference has to be taken before ExceptionClear(), which forgets the exception; the
    // class checks that follow need the cleared state.
    JniLocalRef<jthrowable> error(env, env->ExceptionOccurred());
    env->ExceptionClear();
    if (!error) return;
    if (isInstanceOf(env, error.get(), "java/lang/NoClassDefFoundError") ||
        isInstanceOf(env, error.get(), "java/lang/NoSuchMethodError"))
        return;
    eng::log("JNI: looking up %s failed: %s", what, describe(env, error.get()).c_str());
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    javaVM.store(vm);
}

JavaVM* JniHelper::getJavaVM() {
    return javaVM.load();
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = javaVM.load();
    if (!vm) {
        eng::log("JNI: no Java VM (the library was not loaded by Java)");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint result = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    // JNI_OK means the thread is already attached, so its env is used as it is and nothing is
    // registered for detaching.
    if (result == JNI_OK) return env;
    if (result == JNI_EDETACHED) return attachCurrentThread(vm);
    eng::log("JNI: GetEnv failed (%d)", static_cast<int>(result));
    return nullptr;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath, const char* methodName,
                                    const char* signature) {
    JNIEnv* env = getEnv();
    if (!env) return false;
    // From here the local reference belongs to this function: it is deleted if the method lookup
    // fails and handed to the caller on success.
    jclass classID = env->FindClass(classPath);
    if (!classID) {
        clearLookupFailure(env, classPath);
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (!methodID) {
        clearLookupFailure(env, methodName);
        env->DeleteLocalRef(classID);
        return false;
    }
    // info is written only on success. Its env is valid on this thread only, and classID is a
    // local reference, so the struct must not be kept for another thread.
    info = {env, classID, methodID};
    return true;
}

std::vector<unsigned char> JniHelper::bytesOf(JNIEnv* env, jbyteArray array) {
    // The array must not be null; callStaticBytesMethod() checks that before calling. The bytes
    // are copied, so the result outlives the Java reference.
    std::vector<unsigned char> bytes(static_cast<size_t>(env->GetArrayLength(array)));
    if (!bytes.empty())
        env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                                reinterpret_cast<jbyte*>(bytes.data()));
    return bytes;
}

std::string JniHelper::jstringToString(JNIEnv* env, jstring text) {
    if (!text) return {};
    // The length counts UTF-16 units, not characters: one emoji outside the basic plane counts as
    // 2.
    const jsize length = env->GetStringLength(text);
    if (length == 0) return {};
    std::vector<uint16_t> units(static_cast<size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    return Utf16::toUtf8(units);
}

jstring JniHelper::newString(JNIEnv* env, std::string_view text) {
    // data() of an empty vector may be null, so NewString gets the address of a real unit together
    // with length 0.
    static const jchar empty = 0;
    const std::vector<uint16_t> units = Utf16::fromUtf8(text);
    return env->NewString(units.empty() ? &empty : units.data(), static_cast<jsize>(units.size()));
}

bool JniHelper::checkAndClearException(JNIEnv* env, const char* context) {
    if (!env->ExceptionCheck()) return false;
    // Same order as in clearLookupFailure(): take the reference, clear, then describe, because
    // describe() calls Java methods.
    JniLocalRef<jthrowable> error(env, env->ExceptionOccurred());
    env->ExceptionClear();
    eng::log("JNI: %s threw %s", context, describe(env, error.get()).c_str());
    return true;
}

}  // namespace eng
