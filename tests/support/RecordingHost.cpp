/*
 * Stands in for the platform: an overridden call adds its name and its arguments, as texts, to one
 * list in call order and does nothing else outside the object. The queries also return a field the
 * test has set. Tests then read the list through callsNamed, count, names and namesExcept, which
 * return copies or numbers and leave it unchanged.
 */
#include "RecordingHost.h"

#include <algorithm>

namespace {
// Bools are written as words, not as 1 or 0. Pass only bools and ints to these helpers: a string
// literal would convert to bool and be recorded as "true".
std::string text(bool b) {
    return b ? "true" : "false";
}
std::string text(int i) {
    return std::to_string(i);
}
}  // namespace

void RecordingHost::record(std::string name, std::vector<std::string> args) {
    _calls.push_back({std::move(name), std::move(args)});
}

// The copies stay valid after further calls or clear(). A name that was not called gives an empty
// list, so check the size before indexing.
std::vector<RecordingHost::Call> RecordingHost::callsNamed(const std::string& name) const {
    std::vector<Call> found;
    for (const Call& call : _calls) {
        if (call.name == name) found.push_back(call);
    }
    return found;
}

// Overloads share a name, so both forms of sendRanking are counted together, and so are both forms
// of showIcon.
size_t RecordingHost::count(const std::string& name) const {
    return std::count_if(_calls.begin(), _calls.end(), [&](const Call& call) { return call.name == name; });
}

std::vector<std::string> RecordingHost::names() const {
    std::vector<std::string> all;
    for (const Call& call : _calls) all.push_back(call.name);
    return all;
}

std::vector<std::string> RecordingHost::namesExcept(const std::string& ignored) const {
    std::vector<std::string> kept;
    for (const Call& call : _calls) {
        if (call.name != ignored) kept.push_back(call.name);
    }
    return kept;
}

// Asking is recorded as well; a test that only wants to change the answer sets the field and
// leaves the log alone.
bool RecordingHost::isAmazon() {
    record("isAmazon");
    return amazon;
}

bool RecordingHost::isMovieAdPrepared() {
    record("isMovieAdPrepared");
    return movieAdPrepared;
}

void RecordingHost::movieAdPlay() {
    record("movieAdPlay");
}
void RecordingHost::showAdPop() {
    record("showAdPop");
}
void RecordingHost::showReview() {
    record("showReview");
}

// The trailing underscore keeps the parameter from hiding the text() helpers used in the body. A
// call with "Hi", 60, 1 and 0 is stored as "Hi", "60", "1", "0".
void RecordingHost::showNotification(const std::string& text_, int delaySeconds, int id, int extra) {
    record("showNotification", {text_, text(delaySeconds), text(id), text(extra)});
}

void RecordingHost::cancelNotification(int id) {
    record("cancelNotification", {text(id)});
}
void RecordingHost::sendGAIView(const std::string& screen) {
    record("sendGAIView", {screen});
}

void RecordingHost::sendGAIEvent(const std::string& category, const std::string& action,
                                 const std::string& label) {
    record("sendGAIEvent", {category, action, label});
}

void RecordingHost::purchaseForItemId(const std::string& productId) {
    record("purchaseForItemId", {productId});
}
// The ids arrive joined in one string and are kept as a single argument, not split.
void RecordingHost::requestItemList(const std::string& productIds) {
    record("requestItemList", {productIds});
}
void RecordingHost::restoreItem() {
    record("restoreItem");
}
void RecordingHost::showAdWall() {
    record("showAdWall");
}
void RecordingHost::hideAdWall() {
    record("hideAdWall");
}

std::string RecordingHost::getVersion() {
    record("getVersion");
    return version;
}

// Saving asks for this name, so entries can appear between the calls a test cares about;
// namesExcept leaves them out.
std::string RecordingHost::getPackageName() {
    record("getPackageName");
    return packageName;
}

void RecordingHost::dispAdFooter(bool show) {
    record("dispAdFooter", {text(show)});
}

void RecordingHost::twitterPostFile(const std::string& text_, const std::string& path) {
    record("twitterPostFile", {text_, path});
}

void RecordingHost::showMyApp() {
    record("showMyApp");
}
void RecordingHost::showHomepage() {
    record("showHomepage");
}
void RecordingHost::showExitAD() {
    record("showExitAD");
}
void RecordingHost::hideAst() {
    record("hideAst");
}
void RecordingHost::saveSprite(const std::string& path) {
    record("saveSprite", {path});
}
void RecordingHost::showRanking() {
    record("showRanking");
}
void RecordingHost::showTweetBonus() {
    record("showTweetBonus");
}
void RecordingHost::initAst() {
    record("initAst");
}
void RecordingHost::showAst() {
    record("showAst");
}
void RecordingHost::showAdInter() {
    record("showAdInter");
}
void RecordingHost::hideAdInter() {
    record("hideAdInter");
}
void RecordingHost::sendRanking(int score) {
    record("sendRanking", {text(score)});
}
// Told apart from the form with one score only by the number of recorded arguments.
void RecordingHost::sendRanking(int a, int b) {
    record("sendRanking", {text(a), text(b)});
}
void RecordingHost::showIcon(bool show) {
    record("showIcon", {text(show)});
}
// Here the flag is the second argument, while in the form without a number it is the first.
void RecordingHost::showIcon(int number, bool show) {
    record("showIcon", {text(number), text(show)});
}
