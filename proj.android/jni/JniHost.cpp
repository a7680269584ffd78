/*
 * Forwards the game's requests to static methods of the host. HostCall makes the call and the
 * HostMethods entry names its target, so a body here just pairs an entry with its arguments.
 * Requests without a result go through run, yes-or-no questions through ask and texts through
 * askText. Nothing is stored or checked on the way.
 */
#include "JniHost.h"

#include "HostCall.h"

// --- host activity ---------------------------------------------------------------------------

bool JniHost::isAmazon() {
    // A false can also mean that the host has no such method; the caller cannot tell the two
    // apart.
    return HostCall::ask(HostMethods::isAmazon);
}

bool JniHost::isMovieAdPrepared() {
    return HostCall::ask(HostMethods::isMovieAdPrepared);
}

void JniHost::movieAdPlay() {
    HostCall::run(HostMethods::movieAdPlay);
}

void JniHost::showAdPop() {
    HostCall::run(HostMethods::showAdPop);
}

void JniHost::showReview() {
    HostCall::run(HostMethods::showReview);
}

void JniHost::showNotification(const std::string& text, int delaySeconds, int id, int extra) {
    // The arguments go on in the order of the parameter list. The three ints are easy to swap,
    // since the compiler accepts them in any order.
    HostCall::run(HostMethods::showNotification, text, delaySeconds, id, extra);
}

void JniHost::cancelNotification(int id) {
    HostCall::run(HostMethods::cancelNotification, id);
}

void JniHost::sendGAIView(const std::string& screen) {
    HostCall::run(HostMethods::sendGAIView, screen);
}

void JniHost::sendGAIEvent(const std::string& category, const std::string& action, const std::string& label) {
    HostCall::run(HostMethods::sendGAIEvent, category, action, label);
}

void JniHost::purchaseForItemId(const std::string& productId) {
    HostCall::run(HostMethods::purchaseForItemId, productId);
}

void JniHost::requestItemList(const std::string& productIds) {
    HostCall::run(HostMethods::requestItemList, productIds);
}

void JniHost::restoreItem() {
    HostCall::run(HostMethods::restoreItem);
}

void JniHost::showAdWall() {
    HostCall::run(HostMethods::showAdWall);
}

void JniHost::hideAdWall() {
    HostCall::run(HostMethods::hideAdWall);
}

// --- host utility class ----------------------------------------------------------------------

std::string JniHost::getVersion() {
    // The text is empty when the host has no such method, so callers must not count on a version
    // being there.
    return HostCall::askText(HostMethods::getVersion);
}

std::string JniHost::getPackageName() {
    return HostCall::askText(HostMethods::getPackageName);
}

void JniHost::dispAdFooter(bool show) {
    HostCall::run(HostMethods::dispAdFooter, show);
}

void JniHost::twitterPostFile(const std::string& text, const std::string& path) {
    HostCall::run(HostMethods::twitterPostFile, text, path);
}

void JniHost::showMyApp() {
    HostCall::run(HostMethods::showMyApp);
}

void JniHost::showHomepage() {
    HostCall::run(HostMethods::showHomepage);
}

void JniHost::showExitAD() {
    HostCall::run(HostMethods::showExitAD);
}

void JniHost::hideAst() {
    HostCall::run(HostMethods::hideAst);
}

void JniHost::saveSprite(const std::string& path) {
    HostCall::run(HostMethods::saveSprite, path);
}

void JniHost::showRanking() {
    HostCall::run(HostMethods::showRanking);
}

void JniHost::showTweetBonus() {
    HostCall::run(HostMethods::showTweetBonus);
}

void JniHost::initAst() {
    HostCall::run(HostMethods::initAst);
}

void JniHost::showAst() {
    HostCall::run(HostMethods::showAst);
}

void JniHost::showAdInter() {
    HostCall::run(HostMethods::showAdInter);
}

void JniHost::hideAdInter() {
    HostCall::run(HostMethods::hideAdInter);
}

void JniHost::sendRanking(int score) {
    // The number of arguments picks the overload at compile time: one score goes to the sendScore
    // entry, two go to sendScores.
    HostCall::run(HostMethods::sendScore, score);
}

void JniHost::sendRanking(int a, int b) {
    HostCall::run(HostMethods::sendScores, a, b);
}

void JniHost::showIcon(bool show) {
    HostCall::run(HostMethods::showIcon, show);
}

void JniHost::showIcon(int number, bool show) {
    // showIcon(3) does not come here: a lone int converts to bool and picks the overload above, as
    // showIcon(true). The number takes effect only together with the second argument.
    HostCall::run(HostMethods::showNumberedIcon, number, show);
}
