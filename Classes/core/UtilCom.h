#pragma once

#include <string>

class Host;

// The game's only way to the host application: each function forwards to the installed host.
// With no host installed, queries answer false or "" and commands do nothing.
class UtilCom {
public:
    // The host is not owned; whoever installs it uninstalls it (nullptr) before destroying it.
    static void setHost(Host* host);
    static Host* getHost();

    // --- host activity -----------------------------------------------------------------------
    static bool isAmazon();
    static bool isMovieAdPrepared();
    static void movieAdPlay();
    static void showAdPop();
    static void showReview();
    static void showNotification(const std::string& text, int delaySeconds, int id, int extra);
    static void cancelNotification(int id);
    static void sendGAIView(const std::string& screen);
    static void sendGAIEvent(const std::string& category, const std::string& action,
                             const std::string& label);
    static void purchaseForItemId(const std::string& productId);
    static void requestItemList(const std::string& productIds);
    static void restoreItem();
    static void showAdWall();
    static void hideAdWall();

    // --- host utility class ------------------------------------------------------------------
    static std::string getVersion();
    static std::string getPackageName();
    static void dispAdFooter(bool show);
    static void twitterPostFile(const std::string& text, const std::string& path);
    static void linePostFile(const std::string& path);
    static void facebookPostFile(const std::string& text, const std::string& path);
    static void showMyApp();
    static void showHomepage();
    static void showExitAD();
    static void hideAst();
    static void saveSprite(const std::string& path);
    static void showRanking();
    static void showTweetBonus();
    static void initAst();
    static void showAst();
    static void showAdInter();
    static void hideAdInter();
    static void sendRanking(int score);
    static void sendRanking(int a, int b);
    static void showIcon(bool show);
    static void showIcon(int number, bool show);
    static bool isiPad() { return false; }

    // Gameplay recording and posting without a picture: no host service, nothing happens.
    static bool isLobiSupport() { return false; }
    static void showMovie() {}
    static void movieRecStart() {}
    static void movieRecStop() {}
    static void movieRecPause() {}
    static void movieRecResume() {}
    static void sendMovie(int /*n*/) {}
    static void twitterPost(const std::string& /*text*/) {}
};
