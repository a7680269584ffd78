/*
 * Stands in for the phone's host on the desktop. Each request of the game is recorded, and some
 * also open a prompt, show a notice or append to a log in the data folder. Prompts wait in a queue
 * whose front is closed by answerPrompt or, for a movie, by running out in update; the outcome
 * goes back to the game through deliver. The timers move only after startClock has been called.
 * Without interactive mode no prompt opens, so the requests that depend on one get no answer.
 */
#include "DesktopHost.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "HostEvents.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace fs = std::filesystem;

namespace {

// Reads the system's time directly, so the log entries carry real time even when the game's wall
// clock is simulated.
std::string utcNow() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

std::string folderPath(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

}  // namespace

DesktopHost::DesktopHost(const std::string& dataFolder, bool amazon, bool interactive)
    : _dataFolder(dataFolder),
      _amazon(amazon),
      _interactive(interactive),
      _notifications(folderPath(dataFolder, "host-notifications.log")),
      _analytics(folderPath(dataFolder, "host-analytics.log")),
      _shares(folderPath(dataFolder, "host-shares.log")) {}

DesktopHost::~DesktopHost() {
    // The scheduled function holds a plain pointer to this host and must be gone before the host
    // is. Without startClock there is nothing to remove.
    if (_clock) eng::Director::getInstance().getScheduler().unscheduleAllForTarget(_clock);
}

void DesktopHost::startClock() {
    // The object does no work itself; it is the target under which the schedule is registered and
    // later removed.
    _clock = eng::makeRef<eng::Object>();
    eng::Director::getInstance().getScheduler().schedule(eng::SchedulerKey::named("DesktopHost::update"), _clock,
                                                         [this](float dt) { update(dt); }, 0,
                                                         eng::kSchedulerRepeatForever, 0, false);
}

void DesktopHost::update(float dt) {
    // The time is added inside the condition, so the notice ages on each update and disappears on
    // the one that reaches the limit.
    if (_notice && (_notice->shownSeconds += dt) >= kNoticeSeconds) _notice.reset();
    // Only the front prompt ages. A movie queued behind another prompt starts its running time
    // when it comes to the front.
    if (HostPrompt* prompt = _prompts.empty() ? nullptr : &_prompts.front()) {
        prompt->shownSeconds += dt;
        if (prompt->kind == HostPrompt::Kind::MovieAd && prompt->shownSeconds >= kMovieSeconds) {
            // The prompt pointer is invalid after this call, so nothing may read it below.
            closeFront();
            deliverNextFrame("movieAdDone");
        }
    }
    // Loading the next movie waits until no movie is left in the queue. On the update that ends a
    // movie the countdown already starts.
    if (!isMoviePlaying() && _movieLoadLeft > 0) _movieLoadLeft -= dt;
}

// Closes the front prompt and sends the game its outcome at once, not on the next frame. With no
// prompt open it does nothing.
void DesktopHost::answerPrompt(bool confirm) {
    if (_prompts.empty()) return;
    // A copy, because closing destroys the queued prompt while its kind and product are still
    // needed. Closing first also means that a handler of the game which asks for the next prompt
    // finds this one gone.
    HostPrompt prompt = _prompts.front();
    closeFront();
    switch (prompt.kind) {
        case HostPrompt::Kind::AdPop:
            deliver("dialogDone");
            break;
        case HostPrompt::Kind::Review:
            // Confirming sends both events, reviewDone first; declining sends dialogDone alone.
            if (confirm) deliver("reviewDone");
            deliver("dialogDone");
            break;
        case HostPrompt::Kind::ExitAd:
            // Declining sends nothing.
            if (confirm) deliver("exitGame");
            break;
        case HostPrompt::Kind::MovieAd:
            // Either answer cancels the movie; only one that runs its full time in update yields
            // movieAdDone.
            deliver("movieAdCancel");
            break;
        case HostPrompt::Kind::Purchase:
            if (confirm) {
                HostNotice bought;
                bought.kind = HostNotice::Kind::Purchase;
                bought.price = prompt.priceText;
                bought.productId = prompt.productId;
                notify(bought);
                deliver("onSuccess", prompt.productId);
            } else {
                deliver("onCancel");
            }
            break;
    }
}

void DesktopHost::deliver(const std::string& event, const std::string& argument) {
    // The observer is told first, so it knows of the answer before the game reacts to it.
    if (_answerObserver) _answerObserver(event, argument);
    HostEvents::deliver(event, argument);
}

// Host answers arrive as they would from the phone's host: later, never inside the game's call.
void DesktopHost::deliverNextFrame(const std::string& event, const std::string& argument) {
    // Event and argument are captured as copies, since the caller's strings may be gone by the
    // next frame.
    eng::Director::getInstance().queueForNextFrame([this, event, argument] { deliver(event, argument); });
}

bool DesktopHost::isMoviePlaying() const {
    // Looks through the whole queue, so a movie still waiting behind another prompt counts as
    // playing.
    for (const HostPrompt& prompt : _prompts) {
        if (prompt.kind == HostPrompt::Kind::MovieAd) return true;
    }
    return false;
}

bool DesktopHost::isMovieAdPrepared() { return _movieLoadLeft <= 0 && !isMoviePlaying(); }

void DesktopHost::movieAdPlay() {
    record("movieAdPlay");
    // The full loading time is set here but runs down only once the movie has left the queue.
    // Without interactive mode no movie enters it, so the countdown begins with the next update.
    _movieLoadLeft = kMovieLoadSeconds;
    open(HostPrompt::Kind::MovieAd);
}

void DesktopHost::showAdPop() {
    record("showAdPop");
    open(HostPrompt::Kind::AdPop);
}

void DesktopHost::showReview() {
    record("showReview");
    open(HostPrompt::Kind::Review);
}

void DesktopHost::showExitAD() {
    record("showExitAD");
    open(HostPrompt::Kind::ExitAd);
}

void DesktopHost::showNotification(const std::string& text, int delaySeconds, int id, int extra) {
    record("showNotification " + std::to_string(id));
    _notifications.append({{"time", utcNow()},
                           {"action", "schedule"},
                           {"id", id},
                           {"delay", delaySeconds},
                           {"extra", extra},
                           {"text", text}});
}

void DesktopHost::cancelNotification(int id) {
    record("cancelNotification " + std::to_string(id));
    _notifications.append({{"time", utcNow()}, {"action", "cancel"}, {"id", id}});
}

void DesktopHost::sendGAIView(const std::string& screen) {
    record("sendGAIView " + screen);
    _analytics.append({{"time", utcNow()}, {"type", "view"}, {"screen", screen}});
}

void DesktopHost::sendGAIEvent(const std::string& category, const std::string& action, const std::string& label) {
    record("sendGAIEvent " + category + " " + action + " " + label);
    _analytics.append({{"time", utcNow()},
                       {"type", "event"},
                       {"category", category},
                       {"action", action},
                       {"label", label}});
}

void DesktopHost::purchaseForItemId(const std::string& productId) {
    record("purchaseForItemId " + productId);
    // The request is recorded but neither onSuccess nor onCancel follows.
    if (!_interactive) return;
    std::optional<int> row = _store.rowOf(productId);
    // An unknown product opens no prompt, but the game still gets its onCancel and is not left
    // waiting.
    if (!row) {
        eng::log("host: the store has no product \"%s\"; the purchase is cancelled", productId.c_str());
        deliverNextFrame("onCancel");
        return;
    }
    open(HostPrompt::Kind::Purchase, productId, DesktopStore::priceText(*row));
}

void DesktopHost::requestItemList(const std::string& productIds) {
    record("requestItemList " + productIds);
    if (!_interactive) return;
    // The prices are put together now and only their delivery waits for the next frame.
    std::string priceList = _store.priceList(productIds);
    deliverNextFrame("onLoad", priceList);
}

void DesktopHost::dispAdFooter(bool show) {
    record(show ? "dispAdFooter 1" : "dispAdFooter 0");
    _bannerShown = show;
}

void DesktopHost::twitterPostFile(const std::string& text, const std::string& path) {
    record("twitterPostFile " + path);
    // Empty when no copy could be made. The share is still shown and logged then, with no picture
    // in the notice and null as the copy in the log.
    std::string kept = keepSharedPicture(path);
    // What the phone's share sheet would show.
    eng::log("host: would share \"%s\" with the picture %s", text.c_str(), kept.empty() ? path.c_str() : kept.c_str());
    HostNotice shared;
    shared.kind = HostNotice::Kind::Share;
    shared.text = text;
    shared.picture = kept.empty() ? "" : shownPath(kept);
    notify(shared);
    _shares.append({{"time", utcNow()},
                    {"text", text},
                    {"picture", path},
                    {"copy", kept.empty() ? nlohmann::json(nullptr) : nlohmann::json(kept)}});
}

// Copies the picture to a new numbered file and returns its path, or "" after logging the reason.
// An existing copy is never chosen as the target.
std::string DesktopHost::keepSharedPicture(const std::string& path) const {
    // The copies go into a real folder of the data folder: a link in its place is not followed.
    std::string folder = folderPath(_dataFolder, "shares");
    struct stat info {};
    // EEXIST is no failure: something else may have made the name between the two calls. Whether
    // it is a real folder is decided by the next check.
    if (::lstat(folder.c_str(), &info) != 0 && ::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
        eng::log("host: cannot keep the shared picture %s: cannot make %s: %s", path.c_str(), folder.c_str(),
                 std::strerror(errno));
        return "";
    }
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        eng::log("host: cannot keep the shared picture %s: %s is not a folder of the data folder", path.c_str(),
                 folder.c_str());
        return "";
    }
    auto bytes = eng::FileUtils::getInstance().getDataFromFile(path);
    if (!bytes) {
        eng::log("host: cannot keep the shared picture %s: it cannot be read", path.c_str());
        return "";
    }
    std::string target;
    // Takes the lowest free number for this extension: with share-1.png and share-2.png present
    // the copy becomes share-3.png, while a share-1.jpg does not count. lstat also sees a link
    // that leads nowhere as a taken name.
    for (int n = 1;; ++n) {
        target = folderPath(folder, "share-" + std::to_string(n) + fs::path(path).extension().string());
        if (::lstat(target.c_str(), &info) != 0) break;
    }
    // Written as every file of the data folder is: a temporary file renamed over the name.
    if (!eng::FileUtils::getInstance().writeFileAtomically(target, std::string(bytes->begin(), bytes->end()))) {
        eng::log("host: cannot keep the shared picture %s", path.c_str());
        return "";
    }
    return target;
}

void DesktopHost::restoreItem() { record("restoreItem"); }
void DesktopHost::showAdWall() { record("showAdWall"); }
void DesktopHost::hideAdWall() { record("hideAdWall"); }
void DesktopHost::showMyApp() {
    record("showMyApp");
    eng::log("host: would open %s", kMyAppsUrl);
    HostNotice page;
    page.kind = HostNotice::Kind::MyApps;
    page.page = kMyAppsUrl;
    notify(page);
}

void DesktopHost::showHomepage() {
    record("showHomepage");
    eng::log("host: would open %s", kHomepageUrl);
    HostNotice page;
    page.kind = HostNotice::Kind::Homepage;
    page.page = kHomepageUrl;
    notify(page);
}
void DesktopHost::hideAst() { record("hideAst"); }
void DesktopHost::saveSprite(const std::string& path) { record("saveSprite " + path); }
void DesktopHost::showRanking() { record("showRanking"); }
void DesktopHost::showTweetBonus() { record("showTweetBonus"); }
void DesktopHost::initAst() { record("initAst"); }
void DesktopHost::showAst() { record("showAst"); }
void DesktopHost::showAdInter() { record("showAdInter"); }
void DesktopHost::hideAdInter() { record("hideAdInter"); }
void DesktopHost::sendRanking(int score) { record("sendRanking " + std::to_string(score)); }
void DesktopHost::sendRanking(int a, int b) { record("sendRanking " + std::to_string(a) + " " + std::to_string(b)); }
void DesktopHost::showIcon(bool show) { record(show ? "showIcon 1" : "showIcon 0"); }
void DesktopHost::showIcon(int number, bool show) {
    record("showIcon " + std::to_string(number) + (show ? " 1" : " 0"));
}

// The request is passed as an argument and not as the format, so a percent sign in it is logged as
// it stands.
void DesktopHost::record(const std::string& request) {
    eng::log("host: %s", request.c_str());
    _requests.push_back(request);
}

// Queues a prompt behind those already open; they are answered in the order they came. Product and
// price matter only to a purchase.
void DesktopHost::open(HostPrompt::Kind kind, const std::string& productId, const std::string& priceText) {
    if (!_interactive) return;
    HostPrompt prompt;
    prompt.kind = kind;
    prompt.productId = productId;
    prompt.priceText = priceText;
    _prompts.push_back(prompt);
}

void DesktopHost::notify(HostNotice notice) {
    // There is one notice at a time: a new one replaces the old, even if that has not been shown
    // for its full time.
    _notice = std::move(notice);
}

std::string DesktopHost::shownPath(const std::string& path) const {
    // Joining with an empty name adds the closing separator, so the folder /data/namako does not
    // match /data/namako2/a.png. Inside it, /data/namako/shares/share-1.png is shown as
    // shares/share-1.png.
    const std::string folder = (fs::path(_dataFolder) / "").string();
    return path.rfind(folder, 0) == 0 ? path.substr(folder.size()) : path;
}

void DesktopHost::closeFront() {
    if (!_prompts.empty()) _prompts.pop_front();
}
