/*
 * Keeps one Host pointer for the whole program and puts a null check in front of each call made
 * through it, so game code can call these functions whether or not a host is there. Arguments pass
 * on unchanged and answers come straight back; nothing is cached or queued. linePostFile() and
 * facebookPostFile() go through twitterPostFile() instead of a host call of their own.
 */
#include "UtilCom.h"

#include "Host.h"

namespace {
// Starts as null, so calls made before setHost() take the path without a host.
Host* installedHost = nullptr;
}  // namespace

// Replaces the pointer without telling or deleting the previous host; nullptr brings back the
// state without a host.
void UtilCom::setHost(Host* host) {
    installedHost = host;
}

// The result can be null, so a caller that uses it directly needs its own check.
Host* UtilCom::getHost() {
    return installedHost;
}

bool UtilCom::isAmazon() {
    // The pointer is tested first: with no host, && stops there and nothing is dereferenced.
    return installedHost && installedHost->isAmazon();
}

bool UtilCom::isMovieAdPrepared() {
    return installedHost && installedHost->isMovieAdPrepared();
}

// A command given without a host is dropped, not saved for one installed later.
void UtilCom::movieAdPlay() {
    if (installedHost) installedHost->movieAdPlay();
}

void UtilCom::showAdPop() {
    if (installedHost) installedHost->showAdPop();
}

void UtilCom::showReview() {
    if (installedHost) installedHost->showReview();
}

void UtilCom::showNotification(const std::string& text, int delaySeconds, int id, int extra) {
    if (installedHost) installedHost->showNotification(text, delaySeconds, id, extra);
}

void UtilCom::cancelNotification(int id) {
    if (installedHost) installedHost->cancelNotification(id);
}

void UtilCom::sendGAIView(const std::string& screen) {
    if (installedHost) installedHost->sendGAIView(screen);
}

void UtilCom::sendGAIEvent(const std::string& category, const std::string& action, const std::string& label) {
    if (installedHost) installedHost->sendGAIEvent(category, action, label);
}

void UtilCom::purchaseForItemId(const std::string& productId) {
    if (installedHost) installedHost->purchaseForItemId(productId);
}

void UtilCom::requestItemList(const std::string& productIds) {
    if (installedHost) installedHost->requestItemList(productIds);
}

void UtilCom::restoreItem() {
    if (installedHost) installedHost->restoreItem();
}

void UtilCom::showAdWall() {
    if (installedHost) installedHost->showAdWall();
}

void UtilCom::hideAdWall() {
    if (installedHost) installedHost->hideAdWall();
}

std::string UtilCom::getVersion() {
    // The explicit std::string() gives both branches a value of the string type.
    return installedHost ? installedHost->getVersion() : std::string();
}

std::string UtilCom::getPackageName() {
    return installedHost ? installedHost->getPackageName() : std::string();
}

void UtilCom::dispAdFooter(bool show) {
    if (installedHost) installedHost->dispAdFooter(show);
}

void UtilCom::twitterPostFile(const std::string& text, const std::string& path) {
    if (installedHost) installedHost->twitterPostFile(text, path);
}

void UtilCom::linePostFile(const std::string& path) {
    twitterPostFile("", path);
}

// The text goes along here, while linePostFile() passes the path alone.
void UtilCom::facebookPostFile(const std::string& text, const std::string& path) {
    twitterPostFile(text, path);
}

void UtilCom::showMyApp() {
    if (installedHost) installedHost->showMyApp();
}

void UtilCom::showHomepage() {
    if (installedHost) installedHost->showHomepage();
}

void UtilCom::showExitAD() {
    if (installedHost) installedHost->showExitAD();
}

void UtilCom::hideAst() {
    if (installedHost) installedHost->hideAst();
}

void UtilCom::saveSprite(const std::string& path) {
    if (installedHost) installedHost->saveSprite(path);
}

void UtilCom::showRanking() {
    if (installedHost) installedHost->showRanking();
}

void UtilCom::showTweetBonus() {
    if (installedHost) installedHost->showTweetBonus();
}

void UtilCom::initAst() {
    if (installedHost) installedHost->initAst();
}

void UtilCom::showAst() {
    if (installedHost) installedHost->showAst();
}

void UtilCom::showAdInter() {
    if (installedHost) installedHost->showAdInter();
}

void UtilCom::hideAdInter() {
    if (installedHost) installedHost->hideAdInter();
}

void UtilCom::sendRanking(int score) {
    if (installedHost) installedHost->sendRanking(score);
}

void UtilCom::sendRanking(int a, int b) {
    if (installedHost) installedHost->sendRanking(a, b);
}

void UtilCom::showIcon(bool show) {
    if (installedHost) installedHost->showIcon(show);
}

// Chosen when a number comes first. A lone int goes to the bool overload instead: showIcon(2)
// means showIcon(true), not icon 2.
void UtilCom::showIcon(int number, bool show) {
    if (installedHost) installedHost->showIcon(number, show);
}
