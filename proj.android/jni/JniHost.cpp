#include "JniHost.h"

#include "HostClassPaths.h"
#include "engine/platform/jni/JniHelper.h"

using eng::JniHelper;

namespace {

constexpr const char* kVoid = "()V";
constexpr const char* kBoolean = "()Z";
constexpr const char* kStringResult = "()Ljava/lang/String;";
constexpr const char* kOneString = "(Ljava/lang/String;)V";

void callActivity(const char* method) {
    JniHelper::callStaticVoidMethod(HostClassPaths::activity, method, kVoid);
}
void callUtility(const char* method) {
    JniHelper::callStaticVoidMethod(HostClassPaths::utility, method, kVoid);
}

}  // namespace

// --- host activity ---------------------------------------------------------------------------

bool JniHost::isAmazon() {
    return JniHelper::callStaticBooleanMethod(HostClassPaths::activity, "isAmazon", kBoolean);
}

bool JniHost::isMovieAdPrepared() {
    return JniHelper::callStaticBooleanMethod(HostClassPaths::activity, "isMovieAdPrepared", kBoolean);
}

void JniHost::movieAdPlay() {
    callActivity("movieAdPlay");
}

void JniHost::showAdPop() {
    callActivity("showAdPop");
}

void JniHost::showReview() {
    callActivity("showReview");
}

void JniHost::showNotification(const std::string& text, int delaySeconds, int id, int extra) {
    JniHelper::callStaticVoidMethod(HostClassPaths::activity, "showNotification", "(Ljava/lang/String;III)V",
                                    text, delaySeconds, id, extra);
}

void JniHost::cancelNotification(int id) {
    JniHelper::callStaticVoidMethod(HostClassPaths::activity, "cancelNotification", "(I)V", id);
}

void JniHost::sendGAIView(const std::string& screen) {
    JniHelper::callStaticVoidMethod(HostClassPaths::activity, "sendGAIView", kOneString, screen);
}

void JniHost::sendGAIEvent(const std::string& category, const std::string& action, const std::string& label) {
    JniHelper::callStaticVoidMethod(HostClassPaths::activity, "sendGAIEvent",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", category,
                                    action, label);
}

void JniHost::purchaseForItemId(const std::string& productId) {
    JniHelper::callStaticVoidMethod(HostClassPaths::activity, "purchaseForItemId", kOneString, productId);
}

void JniHost::requestItemList(const std::string& productIds) {
    JniHelper::callStaticVoidMethod(HostClassPaths::activity, "requestItemList", kOneString, productIds);
}

void JniHost::restoreItem() {
    callActivity("restoreItem");
}

void JniHost::showAdWall() {
    callActivity("showAdWall");
}

void JniHost::hideAdWall() {
    callActivity("hideAdWall");
}

// --- host utility class ----------------------------------------------------------------------

std::string JniHost::getVersion() {
    return JniHelper::callStaticStringMethod(HostClassPaths::utility, "getVersion", kStringResult);
}

std::string JniHost::getPackageName() {
    return JniHelper::callStaticStringMethod(HostClassPaths::utility, "getPackageName", kStringResult);
}

void JniHost::dispAdFooter(bool show) {
    JniHelper::callStaticVoidMethod(HostClassPaths::utility, "dispAdFooter", "(Z)V", show);
}

void JniHost::twitterPostFile(const std::string& text, const std::string& path) {
    JniHelper::callStaticVoidMethod(HostClassPaths::utility, "twitterPostFile",
                                    "(Ljava/lang/String;Ljava/lang/String;)V", text, path);
}

void JniHost::showMyApp() {
    callUtility("showMyApp");
}

void JniHost::showHomepage() {
    callUtility("showHomepage");
}

void JniHost::showExitAD() {
    callUtility("showExitAD");
}

void JniHost::hideAst() {
    callUtility("hideAst");
}

void JniHost::saveSprite(const std::string& path) {
    JniHelper::callStaticVoidMethod(HostClassPaths::utility, "saveSprite", kOneString, path);
}

void JniHost::showRanking() {
    callUtility("showRanking");
}

void JniHost::showTweetBonus() {
    callUtility("showTweetBonus");
}

void JniHost::initAst() {
    callUtility("initAst");
}

void JniHost::showAst() {
    callUtility("showAst");
}

void JniHost::showAdInter() {
    callUtility("showAdInter");
}

void JniHost::hideAdInter() {
    callUtility("hideAdInter");
}

void JniHost::sendRanking(int score) {
    JniHelper::callStaticVoidMethod(HostClassPaths::utility, "sendRanking", "(I)V", score);
}

void JniHost::sendRanking(int a, int b) {
    JniHelper::callStaticVoidMethod(HostClassPaths::utility, "sendRanking", "(II)V", a, b);
}

void JniHost::showIcon(bool show) {
    JniHelper::callStaticVoidMethod(HostClassPaths::utility, "showIcon", "(Z)V", show);
}

void JniHost::showIcon(int number, bool show) {
    JniHelper::callStaticVoidMethod(HostClassPaths::utility, "showIcon", "(IZ)V", number, show);
}
