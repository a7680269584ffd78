/*
 * Declares a host whose answers are plain public fields and whose overrides feed a private call
 * list. A test sets the fields, runs game code and then asks what was called, with clear() in
 * between to leave out the calls made during setup.
 */
#pragma once

#include <string>
#include <vector>

#include "Host.h"

// A host that records every call with its arguments (as texts) and answers what the test set.
class RecordingHost : public Host {
public:
    struct Call {
        std::string name;
        std::vector<std::string> args;
        // Compares the name and all arguments in order, so whole call lists can be compared in one
        // expectation.
        bool operator==(const Call&) const = default;
    };

    // Answers.
    bool amazon = false;
    // The answers are read at the time of the call, so a change counts from the next query on.
    bool movieAdPrepared = false;
    std::string version;
    std::string packageName;

    // Refers to the live list: later calls and clear() change it, and references to its elements
    // may then dangle. Use callsNamed to keep a copy.
    const std::vector<Call>& calls() const { return _calls; }
    std::vector<Call> callsNamed(const std::string& name) const;
    size_t count(const std::string& name) const;
    // Names of every call, in order.
    std::vector<std::string> names() const;
    // The same without the calls of one name (the package name query of every save, say).
    std::vector<std::string> namesExcept(const std::string& ignored) const;
    // Forgets the calls only; the answers stay as set.
    void clear() { _calls.clear(); }

    bool isAmazon() override;
    bool isMovieAdPrepared() override;
    void movieAdPlay() override;
    void showAdPop() override;
    void showReview() override;
    void showNotification(const std::string& text, int delaySeconds, int id, int extra) override;
    void cancelNotification(int id) override;
    void sendGAIView(const std::string& screen) override;
    void sendGAIEvent(const std::string& category, const std::string& action,
                      const std::string& label) override;
    void purchaseForItemId(const std::string& productId) override;
    void requestItemList(const std::string& productIds) override;
    void restoreItem() override;
    void showAdWall() override;
    void hideAdWall() override;
    std::string getVersion() override;
    std::string getPackageName() override;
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
    // A new override must call this itself, or tests cannot see that it was called. Calls without
    // parameters leave args empty.
    void record(std::string name, std::vector<std::string> args = {});
    std::vector<Call> _calls;
};
