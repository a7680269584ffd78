/*
 * Passes the Java side's calls on to the single NativeApp, which the first call creates. The
 * functions hold no state and make no decisions; they convert JNI types to C++ ones and back. Java
 * calls init first, then surfaceChanged and renderFrame, with input and lifecycle calls in
 * between.
 */
#include <jni.h>

#include "NativeApp.h"
#include "engine/platform/jni/JniHelper.h"

// The native methods of com.namakogame.app.NamakoNative (all static), called by the Android
// application from its render thread.

using eng::JniHelper;

extern "C" {

// The VM finds these functions by their exported names, built from package, class and method.
// Renaming either side alone breaks the call when it is first made, and extern "C" keeps the C++
// compiler from changing the names.
JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoNative_init(JNIEnv* env, jclass, jstring resourcePath,
                                                                 jstring writablePath, jstring language) {
    // The Java strings are copied into C++ strings here, because the jstring references are valid
    // only during this call.
    NativeApp::getInstance().init(JniHelper::jstringToString(env, resourcePath),
                                  JniHelper::jstringToString(env, writablePath),
                                  JniHelper::jstringToString(env, language));
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoNative_surfaceChanged(JNIEnv*, jclass, jint width,
                                                                           jint height) {
    NativeApp::getInstance().surfaceChanged(width, height);
}

JNIEXPORT jboolean JNICALL Java_com_namakogame_app_NamakoNative_renderFrame(JNIEnv*, jclass) {
    // Java reads the result as a sign to go on: JNI_FALSE tells it that the director has ended.
    return NativeApp::getInstance().renderFrame() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoNative_touchBegan(JNIEnv*, jclass, jint id, jfloat x,
                                                                       jfloat y) {
    NativeApp::getInstance().touchBegan(id, x, y);
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoNative_touchMoved(JNIEnv*, jclass, jint id, jfloat x,
                                                                       jfloat y) {
    NativeApp::getInstance().touchMoved(id, x, y);
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoNative_touchEnded(JNIEnv*, jclass, jint id, jfloat x,
                                                                       jfloat y) {
    NativeApp::getInstance().touchEnded(id, x, y);
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoNative_touchCancelled(JNIEnv*, jclass, jint id, jfloat x,
                                                                           jfloat y) {
    NativeApp::getInstance().touchCancelled(id, x, y);
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoNative_backKey(JNIEnv*, jclass) {
    NativeApp::getInstance().backKey();
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoNative_pause(JNIEnv*, jclass) {
    NativeApp::getInstance().pause();
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoNative_resume(JNIEnv*, jclass) {
    NativeApp::getInstance().resume();
}

}  // extern "C"
