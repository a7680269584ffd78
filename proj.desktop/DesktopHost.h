#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DesktopStore.h"
#include "HostNotice.h"
#include "HostPrompt.h"
#include "JsonLinesLog.h"
#include "core/Host.h"
#include "engine/base/Object.h"

// The simulated host application of the desktop build. It keeps what the phone's host would
// show (banner, prompts, a stand-in video) as state for the window's overlay, answers through
// HostCallbacks, and logs notifications, analytics and shares as JSON lines in the data folder.
// Not interactive (headless), it only records what it was asked; the script delivers the answers.
class DesktopHost : public Host {
public:
    static constexpr const char* kVersion = "1.0.0";
    static constexpr const char* kPackageName = "com.namakogame.app";
    // A video advertisement is ready this long after start and after each play.
    static constexpr float kMovieLoadSeconds = 3.0f;
    // The stand-in video lasts this long.
    static constexpr float kMovieSeconds = 3.0f;
    // A notice of what the host did stays this long (a newer one replaces it).
    static constexpr float kNoticeSeconds = 4.0f;
    // The pages of the game's own site that the maker's page and other applications open.
    static constexpr const char* kHomepageUrl = "https://namakogame.app/";
    static constexpr const char* kMyAppsUrl = "https://namakogame.app/apps";

    DesktopHost(const std::string& dataFolder, bool amazon, bool interactive);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Time passes (once a frame): video loading and the stand-in video's progress.
    void update(float dt);
    // Runs update on every frame of the director's scheduler (while the animation runs), until
    // the host is destroyed.
    void startClock();

    bool isBannerShown() const { return _bannerShown; }
    // The prompt in front, nullptr when none is open.
    const HostPrompt* currentPrompt() const { return _prompts.empty() ? nullptr : &_prompts.front(); }
    // The notice of what the host last did, nullptr once it has been shown long enough.
    const HostNotice* currentNotice() const { return _notice ? &*_notice : nullptr; }
    // Every command the game gave, in order ("showExitAD", "purchaseForItemId <id>" …).
    const std::vector<std::string>& requests() const { return _requests; }

    // The player's answer to the front prompt: confirm is OK / review / exit / buy, otherwise
    // close / later / cancel. For the video any answer cancels it.
    void answerPrompt(bool confirm);
    // Told of every callback the host gives the game by itself (the player's answers, the end of
    // the stand-in video, the store's price list), by its HostEvents name, as it is delivered.
    void setAnswerObserver(std::function<void(const std::string& event, const std::string& argument)> observe) {
        _answerObserver = std::move(observe);
    }

    // --- Host --------------------------------------------------------------------------------
    bool isAmazon() override { return _amazon; }
    bool isMovieAdPrepared() override;
    void movieAdPlay() override;
    void showAdPop() override;
    void showReview() override;
    void showNotification(const std::string& text, int delaySeconds, int id, int extra) override;
    void cancelNotification(int id) override;
    void sendGAIView(const std::string& screen) override;
    void sendGAIEvent(const std::string& category, const std::string& action, const std::string& label) override;
    void purchaseForItemId(const std::string& productId) override;
    void requestItemList(const std::string& productIds) override;
    void restoreItem() override;
    void showAdWall() override;
    void hideAdWall() override;
    std::string getVersion() override { return kVersion; }
    std::string getPackageName() override { return kPackageName; }
    void dispAdFooter(bool show) override;
    void twitterPostFile(const std::string& text, const std::string& path) override;
    void showMyApp() override;
    void showHomepage() override;
    void showExitAD() override;
    void hideAst() override;
    void saveSprite(const std::string& path) override;
    void showRanking() override;
    void showTweetBonus() override;
    void initAst() override;
    void showAst() override;
    void showAdInter() override;
    void hideAdInter() override;
    void sendRanking(int score) override;
    void sendRanking(int a, int b) override;
    void showIcon(bool show) override;
    void showIcon(int number, bool show) override;

private:
    void record(const std::string& request);
    // Delivers a host callback by its HostEvents name, telling the observer first.
    void deliver(const std::string& event, const std::string& argument = "");
    // The same, at the start of the next frame (never inside the game's call).
    void deliverNextFrame(const std::string& event, const std::string& argument = "");
    // Queues a prompt (interactive hosts only).
    void open(HostPrompt::Kind kind, const std::string& productId = "", const std::string& priceText = "");
    void closeFront();
    bool isMoviePlaying() const;
    // Copies a shared picture into the data folder's "shares" folder; "" when it cannot.
    std::string keepSharedPicture(const std::string& path) const;
    void notify(HostNotice notice);
    // A path inside the data folder relative to it, any other as it is.
    std::string shownPath(const std::string& path) const;

    eng::RefPtr<eng::Object> _clock;
    std::string _dataFolder;
    bool _amazon;
    bool _interactive;
    DesktopStore _store{kPackageName};
    JsonLinesLog _notifications;
    JsonLinesLog _analytics;
    JsonLinesLog _shares;

    bool _bannerShown = false;
    float _movieLoadLeft = kMovieLoadSeconds;
    std::deque<HostPrompt> _prompts;
    std::optional<HostNotice> _notice;
    std::vector<std::string> _requests;
    std::function<void(const std::string&, const std::string&)> _answerObserver;
};
