// Test-only native methods of com.namakogame.test.BridgeTestNatives: they make the game call the
// host, read and set game state, and record what reaches the game, so that the Java test program
// can check the bridge from the JVM.

#include <jni.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "NativeApp.h"
#include "core/GameSettings.h"
#include "core/InAppManager.h"
#include "core/InAppManagerDelegate.h"
#include "core/UtilCom.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/JniLocalRef.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/KeypadDispatcher.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/TouchHandler.h"

using eng::Director;
using eng::JniHelper;
using eng::JniLocalRef;

namespace {

// Japanese, Chinese and a four-byte character, written here in UTF-8 and in the Java test in
// UTF-16: equal texts on both sides prove both conversions (a round trip would not).
const std::string kText = "なまこ 海参 🐟";
// The fish takes four bytes in UTF-8 but is a surrogate pair in Java, which JNI's own modified
// UTF-8 writes as six bytes; a conversion that mixes up the two forms shows here.
const std::string kPath = "/data/写真🐟.jpg";

std::string answer(bool value) {
    return value ? "true" : "false";
}

// The game's calls to the host, by label. Each answers the host's answer as text ("" for none).
const std::map<std::string, std::function<std::string()>>& hostCalls() {
    // Built once, on the first call, and kept to the end of the process, so iterators from
    // separate calls of hostCalls() can be compared. Labels must differ: a repeated one would be
    // dropped silently, which is why overloads carry their arguments in the label. Calls without
    // an answer use the comma operator to run and then give "". The map is sorted, so a loop over
    // it runs in label order, not in the order written here.
    static const std::map<std::string, std::function<std::string()>> calls = {
        {"isAmazon", [] { return answer(UtilCom::isAmazon()); }},
        {"isMovieAdPrepared", [] { return answer(UtilCom::isMovieAdPrepared()); }},
        {"movieAdPlay", [] { return UtilCom::movieAdPlay(), ""; }},
        {"showAdPop", [] { return UtilCom::showAdPop(), ""; }},
        {"showReview", [] { return UtilCom::showReview(), ""; }},
        {"showNotification", [] { return UtilCom::showNotification(kText, 129600, 2, 0), ""; }},
        {"cancelNotification", [] { return UtilCom::cancelNotification(4), ""; }},
        {"sendGAIView", [] { return UtilCom::sendGAIView(kText), ""; }},
        {"sendGAIEvent", [] { return UtilCom::sendGAIEvent(kText + "|c", kText + "|a", kText + "|l"), ""; }},
        {"purchaseForItemId", [] { return UtilCom::purchaseForItemId(kText), ""; }},
        {"requestItemList", [] { return UtilCom::requestItemList(kText + "," + kText), ""; }},
        {"restoreItem", [] { return UtilCom::restoreItem(), ""; }},
        {"showAdWall", [] { return UtilCom::showAdWall(), ""; }},
        {"hideAdWall", [] { return UtilCom::hideAdWall(), ""; }},
        {"getVersion", [] { return UtilCom::getVersion(); }},
        {"getPackageName", [] { return UtilCom::getPackageName(); }},
        {"dispAdFooter(true)", [] { return UtilCom::dispAdFooter(true), ""; }},
        {"dispAdFooter(false)", [] { return UtilCom::dispAdFooter(false), ""; }},
        {"twitterPostFile", [] { return UtilCom::twitterPostFile(kText, kPath), ""; }},
        {"linePostFile", [] { return UtilCom::linePostFile(kPath), ""; }},
        {"facebookPostFile", [] { return UtilCom::facebookPostFile(kText, kPath), ""; }},
        {"showMyApp", [] { return UtilCom::showMyApp(), ""; }},
        {"showHomepage", [] { return UtilCom::showHomepage(), ""; }},
        {"showExitAD", [] { return UtilCom::showExitAD(), ""; }},
        {"hideAst", [] { return UtilCom::hideAst(), ""; }},
        {"saveSprite", [] { return UtilCom::saveSprite(kPath), ""; }},
        {"showRanking", [] { return UtilCom::showRanking(), ""; }},
        {"showTweetBonus", [] { return UtilCom::showTweetBonus(), ""; }},
        {"initAst", [] { return UtilCom::initAst(), ""; }},
        {"showAst", [] { return UtilCom::showAst(), ""; }},
        {"showAdInter", [] { return UtilCom::showAdInter(), ""; }},
        {"hideAdInter", [] { return UtilCom::hideAdInter(), ""; }},
        {"sendRanking(score)", [] { return UtilCom::sendRanking(1234), ""; }},
        {"sendRanking(a, b)", [] { return UtilCom::sendRanking(-5, 70000), ""; }},
        {"showIcon(show)", [] { return UtilCom::showIcon(true), ""; }},
        {"showIcon(number, show)", [] { return UtilCom::showIcon(3, false), ""; }},
        // Functions without a host method.
        {"isiPad", [] { return answer(UtilCom::isiPad()); }},
        {"isLobiSupport", [] { return answer(UtilCom::isLobiSupport()); }},
        {"showMovie", [] { return UtilCom::showMovie(), ""; }},
        {"movieRecStart", [] { return UtilCom::movieRecStart(), ""; }},
        {"movieRecStop", [] { return UtilCom::movieRecStop(), ""; }},
        {"movieRecPause", [] { return UtilCom::movieRecPause(), ""; }},
        {"movieRecResume", [] { return UtilCom::movieRecResume(), ""; }},
        {"sendMovie", [] { return UtilCom::sendMovie(1), ""; }},
        {"twitterPost", [] { return UtilCom::twitterPost(kText), ""; }},
    };
    return calls;
}

// Carries the UTF-8 bytes across unchanged, so the Java side can compare them without a string
// conversion that could hide a mistake. If the array cannot be made, the result is null with the
// VM's OutOfMemoryError pending, and callers just return it.
jbyteArray toByteArray(JNIEnv* env, const std::string& bytes) {
    jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    if (array)
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                                reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

// Ends the last line with a newline too: "a" and "b" give "a\nb\n", and no lines give an empty
// text.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const auto& line : lines) joined += line + "\n";
    return joined;
}

// Replaced by callHost and findStaticMethod and read by the native lastLog, which leaves it in
// place. The call on a native thread does not touch it, so an older log stays readable after one.
std::vector<std::string> lastLog;

// Which thread a call arrived on, as the records say it.
std::string threadName() {
    return Director::getInstance().isMainThread() ? "main" : "other";
}

// Notes the thread with each callback, so the Java test can tell whether an answer reached the
// game on the main thread.
class PurchaseRecorder : public InAppManagerDelegate {
public:
    void onSuccess(const std::string& productId) override {
        records.push_back("onSuccess(" + productId + ") " + threadName());
    }
    void onCancel() override { records.push_back("onCancel() " + threadName()); }
    void onLoad(const std::string& priceList) override {
        records.push_back("onLoad(" + priceList + ") " + threadName());
    }
    std::vector<std::string> records;
};
// Global, because InAppManager is given its address and may call it long after recordPurchases has
// returned.
PurchaseRecorder purchaseRecorder;

// Takes touches and the back key into one list, so their order relative to each other is kept.
class InputRecorder : public eng::TouchHandler, public eng::KeypadHandler {
public:
    bool onTouchBegan(eng::Touch* t) override { return record("began", t), true; }
    void onTouchMoved(eng::Touch* t) override { record("moved", t); }
    void onTouchEnded(eng::Touch* t) override { record("ended", t); }
    void onTouchCancelled(eng::Touch* t) override { record("cancelled", t); }
    void keyBackClicked() override { records.push_back("back"); }
    std::vector<std::string> records;

private:
    void record(const char* phase, eng::Touch* t) {
        char line[96];
        // %g drops trailing zeros, so touch 3 landing at (50, 380) reads "began 3 50,380".
        // snprintf cuts a line that is too long instead of writing past the buffer.
        snprintf(line, sizeof line, "%s %d %g,%g", phase, t->getId(), t->getLocation().x, t->getLocation().y);
        records.push_back(line);
    }
};
InputRecorder inputRecorder;

class RecordingApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return events.push_back("launch"), true; }
    void applicationDidEnterBackground() override { events.push_back("background " + threadName()); }
    void applicationWillEnterForeground() override { events.push_back("foreground " + threadName()); }
    // Static, because the instances are made through the factory and handed over; the native
    // methods can read the events without holding one, and they outlast it.
    static std::vector<std::string> events;
};
std::vector<std::string> RecordingApplication::events;

const char* languageName(eng::LanguageType language) {
    // Without a default case the compiler can warn when a language is added to the enum; a value
    // outside it falls through to "?".
    switch (language) {
        case eng::LanguageType::Japanese:
            return "Japanese";
        case eng::LanguageType::Chinese:
            return "Chinese";
        case eng::LanguageType::English:
            return "English";
        case eng::LanguageType::Other:
            return "Other";
    }
    return "?";
}

}  // namespace

extern "C" {

// Sets the factory and creates nothing itself, so it has to be called before the application is
// made.
JNIEXPORT void JNICALL Java_com_namakogame_test_BridgeTestNatives_useRecordingApplication(JNIEnv*, jclass) {
    NativeApp::getInstance().setApplicationFactory([] { return std::make_unique<RecordingApplication>(); });
}

JNIEXPORT jstring JNICALL Java_com_namakogame_test_BridgeTestNatives_takeApplicationEvents(JNIEnv* env,
                                                                                           jclass) {
    // Copies the events and then clears them, so a call returns just what has happened since the
    // previous one.
    std::string text = joinLines(RecordingApplication::events);
    RecordingApplication::events.clear();
    return JniHelper::newString(env, text);
}

JNIEXPORT jstring JNICALL Java_com_namakogame_test_BridgeTestNatives_applicationLanguage(JNIEnv* env,
                                                                                         jclass) {
    eng::Application* application = eng::Application::getInstance();
    // Answers "none" while no application exists, so the test can ask before the launch.
    return JniHelper::newString(env, application ? languageName(application->getCurrentLanguage()) : "none");
}

// One game-to-host call by label; its answer in UTF-8. The log lines it wrote go to lastLog().
JNIEXPORT jbyteArray JNICALL Java_com_namakogame_test_BridgeTestNatives_callHost(JNIEnv* env, jclass,
                                                                                 jstring label) {
    const auto& calls = hostCalls();
    auto it = calls.find(JniHelper::jstringToString(env, label));
    if (it == calls.end()) {
        JniLocalRef<jclass> error(env, env->FindClass("java/lang/IllegalArgumentException"));
        // ThrowNew only marks the exception as pending; it is raised in Java once this method
        // returns, so the code must leave at once, and the null result is not seen there.
        env->ThrowNew(error.get(), "no such host call");
        return nullptr;
    }
    // Begins after the label has been looked up, so the log holds just what the call itself wrote.
    eng::LogCapture capture;
    const std::string result = it->second();
    lastLog = capture.lines();
    return toByteArray(env, result);
}

// The same on a thread of our own, which the helper attaches to the VM for the call (and detaches
// when the thread ends).
JNIEXPORT jbyteArray JNICALL
Java_com_namakogame_test_BridgeTestNatives_callHostOnNativeThread(JNIEnv* env, jclass, jstring label) {
    // An unknown label gives null here, not an exception as in callHost.
    auto it = hostCalls().find(JniHelper::jstringToString(env, label));
    if (it == hostCalls().end()) return nullptr;
    std::string result;
    // A JNIEnv is valid only on its own thread, so the label is read before the new thread starts
    // and the array is made after it has ended. The join also makes it sound to share the locals
    // by reference.
    std::thread([&] { result = it->second(); }).join();
    return toByteArray(env, result);
}

// A bare method lookup; its log lines go to lastLog().
JNIEXPORT jboolean JNICALL Java_com_namakogame_test_BridgeTestNatives_findStaticMethod(JNIEnv* env, jclass,
                                                                                       jstring classPath,
                                                                                       jstring methodName,
                                                                                       jstring signature) {
    // Copied into locals first, both to keep the c_str() pointers valid through the lookup and to
    // keep these conversions out of the captured log.
    const std::string path = JniHelper::jstringToString(env, classPath);
    const std::string name = JniHelper::jstringToString(env, methodName);
    const std::string sig = JniHelper::jstringToString(env, signature);
    eng::LogCapture capture;
    eng::JniMethodInfo info;
    const bool found = JniHelper::getStaticMethodInfo(info, path.c_str(), name.c_str(), sig.c_str());
    // A successful lookup leaves a local reference to the class with the caller, which gives it up
    // here.
    if (found) env->DeleteLocalRef(info.classID);
    lastLog = capture.lines();
    return found ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_namakogame_test_BridgeTestNatives_lastLog(JNIEnv* env, jclass) {
    return JniHelper::newString(env, joinLines(lastLog));
}

// Every host call, times over, inside this one native frame; then, still inside it, how many of
// the strings that crossed are alive after a collection (a leaked local reference keeps one).
JNIEXPORT jint JNICALL Java_com_namakogame_test_BridgeTestNatives_callEveryHostFunction(JNIEnv* env, jclass,
                                                                                        jint times) {
    // Local references last until a native method returns to Java, so a leaked one would be freed
    // unnoticed between separate calls. Running all the calls in one frame lets leaks pile up:
    // times × hostCallCount() calls in all. The answers are ignored.
    for (int i = 0; i < times; ++i)
        for (const auto& [label, call] : hostCalls()) call();
    JniLocalRef<jclass> recorder(env, env->FindClass("com/namakogame/test/HostRecorder"));
    jmethodID countLive = env->GetStaticMethodID(recorder.get(), "countLiveTracked", "()I");
    // Must be asked before returning, while a leaked reference would still keep its string alive.
    return env->CallStaticIntMethod(recorder.get(), countLive);
}

// The counterpart that shows that the count sees leaks: count strings whose local references are
// kept (with the capacity reserved, so that the VM's checks have no reason to warn).
JNIEXPORT jint JNICALL Java_com_namakogame_test_BridgeTestNatives_leakLocalStrings(JNIEnv* env, jclass,
                                                                                   jint count) {
    // The extra 16 leave room for references beyond the strings, such as the recorder class.
    if (env->EnsureLocalCapacity(count + 16) != JNI_OK) return -1;
    jclass recorder = env->FindClass("com/namakogame/test/HostRecorder");
    jmethodID watch = env->GetStaticMethodID(recorder, "watch", "(Ljava/lang/String;)V");
    for (int i = 0; i < count; ++i) {
        // The new string's local reference is deliberately not deleted: it keeps the string
        // reachable until this method returns. The number makes the texts differ, from "kept 0"
        // on.
        env->CallStaticVoidMethod(recorder, watch, JniHelper::newString(env, "kept " + std::to_string(i)));
        // With an exception pending most JNI calls are not allowed, so the loop stops here; Java
        // then sees the exception and not the -1.
        if (env->ExceptionCheck()) return -1;
    }
    jmethodID countLive = env->GetStaticMethodID(recorder, "countLiveTracked", "()I");
    return env->CallStaticIntMethod(recorder, countLive);
}

// Counts labels, not functions: dispAdFooter counts twice, once for true and once for false.
JNIEXPORT jint JNICALL Java_com_namakogame_test_BridgeTestNatives_hostCallCount(JNIEnv*, jclass) {
    return static_cast<jint>(hostCalls().size());
}

// Tests the way from Java to the game alone: the text is converted once and its bytes go back as
// they are, so an opposite mistake on the way back cannot cancel it out.
JNIEXPORT jbyteArray JNICALL Java_com_namakogame_test_BridgeTestNatives_utf8Of(JNIEnv* env, jclass,
                                                                               jstring text) {
    return toByteArray(env, JniHelper::jstringToString(env, text));
}

JNIEXPORT jint JNICALL Java_com_namakogame_test_BridgeTestNatives_ticketCount(JNIEnv*, jclass) {
    return GameSettings::sharedSettings()->getTicketCnt();
}

JNIEXPORT void JNICALL Java_com_namakogame_test_BridgeTestNatives_setTicketCount(JNIEnv*, jclass,
                                                                                 jint count) {
    GameSettings::sharedSettings()->setTicketCnt(count);
}

JNIEXPORT jboolean JNICALL Java_com_namakogame_test_BridgeTestNatives_reviewFlag(JNIEnv*, jclass) {
    return GameSettings::sharedSettings()->getReviewFlg() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_com_namakogame_test_BridgeTestNatives_dialogDoneFlag(JNIEnv*, jclass) {
    return GameSettings::sharedSettings()->getDialogDoneFlg() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_namakogame_test_BridgeTestNatives_setDialogDoneFlag(JNIEnv*, jclass,
                                                                                    jboolean done) {
    GameSettings::sharedSettings()->setDialogDoneFlg(done == JNI_TRUE);
}

// As after a restart of the process: the settings are read again from the files.
JNIEXPORT void JNICALL Java_com_namakogame_test_BridgeTestNatives_reloadSettings(JNIEnv*, jclass) {
    // Both objects have to go: one left alive could still answer from memory and hide a value that
    // was not written out.
    GameSettings::purgeSharedSettings();
    eng::UserDefault::destroyInstance();
}

JNIEXPORT void JNICALL Java_com_namakogame_test_BridgeTestNatives_recordPurchases(JNIEnv*, jclass) {
    // Nothing here takes the recorder away again, so it stays the delegate until another is set.
    InAppManager::setDelegate(&purchaseRecorder);
}

// Returns bytes and not a string, since product ids and price lists may hold any text, and empties
// the list for the next call.
JNIEXPORT jbyteArray JNICALL Java_com_namakogame_test_BridgeTestNatives_takePurchaseRecords(JNIEnv* env,
                                                                                            jclass) {
    std::string text = joinLines(purchaseRecorder.records);
    purchaseRecorder.records.clear();
    return toByteArray(env, text);
}

JNIEXPORT void JNICALL Java_com_namakogame_test_BridgeTestNatives_recordInput(JNIEnv*, jclass) {
    // The same object goes to both dispatchers of the current Director, and nothing here removes
    // it.
    Director::getInstance().getTouchDispatcher().addTargetedDelegate(&inputRecorder, 0, true);
    Director::getInstance().getKeypadDispatcher().addDelegate(&inputRecorder);
}

// The records are plain ASCII, phase names and numbers, so an ordinary Java string will do; taking
// them also clears the list.
JNIEXPORT jstring JNICALL Java_com_namakogame_test_BridgeTestNatives_takeInputRecords(JNIEnv* env, jclass) {
    std::string text = joinLines(inputRecorder.records);
    inputRecorder.records.clear();
    return JniHelper::newString(env, text);
}

}  // extern "C"
