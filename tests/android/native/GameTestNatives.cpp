// Test-only native methods of com.namakogame.test.GameTestNatives: they let the game test look
// at what the real game shows, logs and loads when it is started through the native entry points.

#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameSettings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/JniLocalRef.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using eng::JniHelper;
using eng::JniLocalRef;

namespace {

// Null until captureLog is called, then shared by captureLog and takeLog. It outlives the single
// native calls, so the log gathers lines while the game runs between them.
std::unique_ptr<eng::LogCapture> capture;

// Walks the tree depth first and appends one name per line, a parent before its children. A hidden
// node ends the walk there, so a visible sprite under a hidden parent is not listed.
void collectPictures(const eng::Node& node, std::string& pictures) {
    if (!node.isVisible()) return;
    // The cast gives null for nodes that are not sprites. Those, and sprites without a texture,
    // add no name, but their children are still visited.
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node); sprite && sprite->getTexture())
        pictures += sprite->getTexture()->getName() + "\n";
    for (const eng::RefPtr<eng::Node>& child : node.getChildren()) collectPictures(*child, pictures);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_namakogame_test_GameTestNatives_captureLog(JNIEnv*, jclass) {
    // On a second call the new capture is constructed before the assignment destroys the old one,
    // so both exist for a moment.
    capture = std::make_unique<eng::LogCapture>();
}

JNIEXPORT jstring JNICALL Java_com_namakogame_test_GameTestNatives_takeLog(JNIEnv* env, jclass) {
    std::string text;
    // Without an earlier captureLog the result is an empty string, not an error.
    if (capture) {
        for (const std::string& line : capture->lines()) text += line + "\n";
        // Clearing after the copy makes each call return only the lines logged since the one
        // before.
        capture->clear();
    }
    return JniHelper::newString(env, text);
}

JNIEXPORT jstring JNICALL Java_com_namakogame_test_GameTestNatives_shownPictures(JNIEnv* env, jclass) {
    std::string pictures;
    // With no running scene the list stays empty, which looks the same to the caller as a scene
    // that shows no pictures.
    if (eng::Scene* scene = eng::Director::getInstance().getRunningScene()) collectPictures(*scene, pictures);
    return JniHelper::newString(env, pictures);
}

JNIEXPORT jboolean JNICALL Java_com_namakogame_test_GameTestNatives_loadPicture(JNIEnv* env, jclass,
                                                                                jstring name) {
    return eng::TextureCache::getInstance().addImage(JniHelper::jstringToString(env, name)) ? JNI_TRUE
                                                                                            : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_namakogame_test_GameTestNatives_playEffect(JNIEnv* env, jclass,
                                                                           jstring file) {
    return eng::AudioEngine::getInstance().playEffect(JniHelper::jstringToString(env, file));
}

// Every operation of the audio backend once; the id of the effect it played.
JNIEXPORT jint JNICALL Java_com_namakogame_test_GameTestNatives_callEveryAudioOperation(JNIEnv*, jclass) {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    audio.preloadBackgroundMusic("BGMRoom.ogg");
    audio.playBackgroundMusic("BGMRoom.ogg", false);
    audio.setBackgroundMusicVolume(0.25f);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    // The answer is dropped on purpose: the call itself is what gets exercised here, between
    // resume and stop.
    audio.isBackgroundMusicPlaying();
    audio.stopBackgroundMusic(true);
    audio.preloadEffect("Sound_Next.ogg");
    int id = audio.playEffect("Sound_Next.ogg", true);
    audio.stopEffect(id);
    audio.stopAllEffects();
    audio.unloadEffect("Sound_Next.ogg");
    // The effect with this id has already been stopped and its file unloaded, so the id only tells
    // the caller what playEffect answered.
    return id;
}

JNIEXPORT jfloat JNICALL Java_com_namakogame_test_GameTestNatives_musicVolume(JNIEnv*, jclass) {
    return eng::AudioEngine::getInstance().getBackgroundMusicVolume();
}

JNIEXPORT void JNICALL Java_com_namakogame_test_GameTestNatives_setMusicOn(JNIEnv*, jclass, jboolean on) {
    // Comparing with JNI_TRUE turns the jboolean into a bool; a value other than 1 counts as off.
    GameSettings::sharedSettings()->setBGMSound(on == JNI_TRUE);
}

// Repeats a resource read and an effect start and stop, then adds up what the two Java classes
// report as still live: counts of 2 and 1 return 3. A result of -1 means a failed read or a Java
// exception. With times at 0 or below the loop is skipped and only the counting is done.
JNIEXPORT jint JNICALL Java_com_namakogame_test_GameTestNatives_readAndPlayRepeatedly(JNIEnv* env, jclass,
                                                                                      jstring resource,
                                                                                      jstring effect,
                                                                                      jint times) {
    const std::string name = JniHelper::jstringToString(env, resource);
    const std::string sound = JniHelper::jstringToString(env, effect);
    eng::FileUtils& files = eng::FileUtils::getInstance();
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    for (int i = 0; i < times; ++i) {
        // The path is looked up first, so an unknown name returns before the data is read or the
        // effect of this round is started.
        if (files.fullPathForFilename(name).empty() || !files.getDataFromFile(name)) return -1;
        // Each effect is stopped as soon as it starts, so the rounds do not pile up playing
        // sounds.
        audio.stopEffect(audio.playEffect(sound));
    }
    jint live = 0;
    for (const char* tracker : {"com/namakogame/app/NamakoAssets", "com/namakogame/test/HostRecorder"}) {
        JniLocalRef<jclass> tracking(env, env->FindClass(tracker));
        jmethodID countLive = env->GetStaticMethodID(tracking.get(), "countLiveTracked", "()I");
        live += env->CallStaticIntMethod(tracking.get(), countLive);
        // The exception is not cleared here: it stays pending and is thrown in the Java caller
        // once this method returns, so the -1 is not seen there as a normal result.
        if (env->ExceptionCheck()) return -1;
    }
    return live;
}

}  // extern "C"
