#pragma once

#include <jni.h>

#include <utility>

namespace eng {

// Owns one JNI local reference and deletes it when it goes out of scope, so that a native call
// that runs for long (or on a thread with no Java frame to pop) does not fill its local frame.
template <class T>
class JniLocalRef {
public:
    JniLocalRef() = default;
    JniLocalRef(JNIEnv* env, T ref) : _env(env), _ref(ref) {}
    JniLocalRef(JniLocalRef&& other) noexcept : _env(other._env), _ref(std::exchange(other._ref, nullptr)) {}
    JniLocalRef& operator=(JniLocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            _env = other._env;
            _ref = std::exchange(other._ref, nullptr);
        }
        return *this;
    }
    JniLocalRef(const JniLocalRef&) = delete;
    JniLocalRef& operator=(const JniLocalRef&) = delete;
    ~JniLocalRef() { reset(); }

    T get() const { return _ref; }
    explicit operator bool() const { return _ref != nullptr; }

    void reset() {
        if (_ref) _env->DeleteLocalRef(_ref);
        _ref = nullptr;
    }

private:
    JNIEnv* _env = nullptr;
    T _ref = nullptr;
};

}  // namespace eng
