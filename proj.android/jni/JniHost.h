#pragma once

#include "Host.h"

// The host application reached through JNI: every host call is a static method of the host
// activity or of the host utility class (HostClassPaths.h). A method that the host lacks is
// skipped (false, "", nothing); an exception it throws is cleared and logged.
class JniHost : public Host {
public:
    // --- host activity -----------------------------------------------------------------------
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

    // --- host utility class ------------------------------------------------------------------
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
};
