#include <jni.h>

#include <string>

#include "core/HostCallbacks.h"
#include "engine/platform/jni/JniHelper.h"

// The native callbacks of the host classes (com.namakogame.app.NamakoActivity and
// com.namakogame.app.GSUtil, all static). Each enters the game through HostCallbacks, which runs
// it on the main loop (at once on the main loop's thread, else at the start of the next frame).
// Text arguments are copied here, before the Java string goes away.

using eng::JniHelper;

extern "C" {

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoActivity_exitGame(JNIEnv*, jclass) {
    HostCallbacks::exitGame();
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoActivity_dialogDone(JNIEnv*, jclass) {
    HostCallbacks::dialogDone();
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoActivity_reviewDone(JNIEnv*, jclass) {
    HostCallbacks::reviewDone();
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoActivity_addTicket(JNIEnv*, jclass) {
    HostCallbacks::addTicket();
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoActivity_pauseBGM(JNIEnv*, jclass) {
    HostCallbacks::pauseBGM();
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoActivity_resumeBGM(JNIEnv*, jclass) {
    HostCallbacks::resumeBGM();
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoActivity_movieAdDone(JNIEnv*, jclass) {
    HostCallbacks::movieAdDone();
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoActivity_movieAdCancel(JNIEnv*, jclass) {
    HostCallbacks::movieAdCancel();
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoActivity_postTicketDate(JNIEnv*, jclass) {
    HostCallbacks::postTicketDate();
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoActivity_onSuccess(JNIEnv* env, jclass,
                                                                        jstring productId) {
    HostCallbacks::onSuccess(JniHelper::jstringToString(env, productId));
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoActivity_onCancel(JNIEnv*, jclass) {
    HostCallbacks::onCancel();
}

JNIEXPORT void JNICALL Java_com_namakogame_app_NamakoActivity_onLoad(JNIEnv* env, jclass, jstring priceList) {
    HostCallbacks::onLoad(JniHelper::jstringToString(env, priceList));
}

JNIEXPORT void JNICALL Java_com_namakogame_app_GSUtil_tweetWaitFlg(JNIEnv*, jclass) {
    HostCallbacks::tweetWaitFlg();
}

}  // extern "C"
