#pragma once

#include <string>

// The host application as the game sees it: one virtual per host method. A host overrides the
// methods it has; the defaults are what a missing method means (queries answer false or an empty
// text, commands do nothing). Installed with UtilCom::setHost.
class Host {
public:
    virtual ~Host() = default;

    // --- host activity -----------------------------------------------------------------------
    virtual bool isAmazon() { return false; }
    virtual bool isMovieAdPrepared() { return false; }
    virtual void movieAdPlay() {}
    virtual void showAdPop() {}
    virtual void showReview() {}
    virtual void showNotification(const std::string& /*text*/, int /*delaySeconds*/, int /*id*/,
                                  int /*extra*/) {}
    virtual void cancelNotification(int /*id*/) {}
    virtual void sendGAIView(const std::string& /*screen*/) {}
    virtual void sendGAIEvent(const std::string& /*category*/, const std::string& /*action*/,
                              const std::string& /*label*/) {}
    virtual void purchaseForItemId(const std::string& /*productId*/) {}
    virtual void requestItemList(const std::string& /*productIds*/) {}
    virtual void restoreItem() {}
    virtual void showAdWall() {}
    virtual void hideAdWall() {}

    // --- host utility class ------------------------------------------------------------------
    virtual std::string getVersion() { return ""; }
    virtual std::string getPackageName() { return ""; }
    virtual void dispAdFooter(bool /*show*/) {}
    virtual void twitterPostFile(const std::string& /*text*/, const std::string& /*path*/) {}
    virtual void showMyApp() {}
    virtual void showHomepage() {}
    virtual void showExitAD() {}
    virtual void hideAst() {}
    virtual void saveSprite(const std::string& /*path*/) {}
    virtual void showRanking() {}
    virtual void showTweetBonus() {}
    virtual void initAst() {}
    virtual void showAst() {}
    virtual void showAdInter() {}
    virtual void hideAdInter() {}
    virtual void sendRanking(int /*score*/) {}
    virtual void sendRanking(int /*a*/, int /*b*/) {}
    virtual void showIcon(bool /*show*/) {}
    virtual void showIcon(int /*number*/, bool /*show*/) {}
};
