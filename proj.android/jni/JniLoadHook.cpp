#include <jni.h>

#include "engine/platform/jni/JniHelper.h"

// Called by the VM when the library is loaded: keeps the VM for the JNI helper.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    eng::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}
