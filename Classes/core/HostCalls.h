#pragma once

// Every call the game makes into the host application, listed once. Each entry gives
//   X(id, Ret, method, Params, Args, hostClass, signature, purpose, whenMissing)
// id: the entry's own name (overloads differ), method: the C++ and Java method name, Params and
// Args: the parameter list and the same names as arguments, hostClass: the Java class holding the
// static method (activity or utility, HostClassPaths.h), signature: its JNI signature, purpose:
// what the host does, whenMissing: what the game gets when the host class lacks the method.
// The Host interface, UtilCom's forwarding, the JNI host, the recording host of the tests and the
// README's table of the Java side are all made from this list; adding a host call is one entry
// here plus its behaviour in the hosts that do something with it.
#define NAMAKO_HOST_CALLS(X)                                                                                \
    X(isAmazon, bool, isAmazon, (), (), activity, "()Z",                                                   \
      "true in the Amazon build: no advertisement pop-ups, exit without a dialog", "false")                \
    X(isMovieAdPrepared, bool, isMovieAdPrepared, (), (), activity, "()Z",                                 \
      "true when a video advertisement is ready to play", "false: no video is offered")                    \
    X(movieAdPlay, void, movieAdPlay, (), (), activity, "()V",                                             \
      "plays the video advertisement; then calls movieAdDone or movieAdCancel", "nothing happens")         \
    X(showAdPop, void, showAdPop, (), (), activity, "()V",                                                 \
      "shows the advertisement pop-up; calls dialogDone when it closes", "nothing happens")                \
    X(showReview, void, showReview, (), (), activity, "()V",                                               \
      "asks for a review; calls reviewDone when the player gave one", "nothing happens")                   \
    X(showNotification, void, showNotification, (const std::string& text, int delaySeconds, int id, int extra), \
      (text, delaySeconds, id, extra), activity, "(Ljava/lang/String;III)V",                               \
      "schedules a local notification (text, delay in seconds, id, extra)", "no reminder")                 \
    X(cancelNotification, void, cancelNotification, (int id), (id), activity, "(I)V",                      \
      "cancels the notification of that id", "nothing happens")                                            \
    X(sendGAIView, void, sendGAIView, (const std::string& screen), (screen), activity,                     \
      "(Ljava/lang/String;)V", "sends a screen view to analytics", "nothing happens")                      \
    X(sendGAIEvent, void, sendGAIEvent,                                                                    \
      (const std::string& category, const std::string& action, const std::string& label),                  \
      (category, action, label), activity, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",    \
      "sends an analytics event (category, action, label)", "nothing happens")                             \
    X(purchaseForItemId, void, purchaseForItemId, (const std::string& productId), (productId), activity,   \
      "(Ljava/lang/String;)V", "buys the product; then calls onSuccess or onCancel", "nothing is bought")  \
    X(requestItemList, void, requestItemList, (const std::string& productIds), (productIds), activity,     \
      "(Ljava/lang/String;)V",                                                                             \
      "asks the store for the prices of the comma-separated products; then calls onLoad",                  \
      "no prices arrive")                                                                                  \
    X(restoreItem, void, restoreItem, (), (), activity, "()V", "restores earlier purchases",               \
      "nothing happens")                                                                                   \
    X(showAdWall, void, showAdWall, (), (), activity, "()V", "shows the advertisement wall",               \
      "nothing happens")                                                                                   \
    X(hideAdWall, void, hideAdWall, (), (), activity, "()V", "hides the advertisement wall",               \
      "nothing happens")                                                                                   \
    X(getVersion, std::string, getVersion, (), (), utility, "()Ljava/lang/String;",                        \
      "the application's version text", "\"\"")                                                           \
    X(getPackageName, std::string, getPackageName, (), (), utility, "()Ljava/lang/String;",                \
      "the application's package identifier: names the save files and the store's products (asked once)", \
      "\"\": save file names begin with the dot")                                                          \
    X(dispAdFooter, void, dispAdFooter, (bool show), (show), utility, "(Z)V", "shows or hides the banner", \
      "nothing happens")                                                                                   \
    X(twitterPostFile, void, twitterPostFile, (const std::string& text, const std::string& path),          \
      (text, path), utility, "(Ljava/lang/String;Ljava/lang/String;)V",                                    \
      "shares the text with the picture at the path", "nothing is shared")                                 \
    X(saveSprite, void, saveSprite, (const std::string& path), (path), utility, "(Ljava/lang/String;)V",  \
      "saves the picture at the path to the device's pictures", "nothing happens")                         \
    X(showMyApp, void, showMyApp, (), (), utility, "()V", "shows the maker's other applications",          \
      "nothing happens")                                                                                   \
    X(showHomepage, void, showHomepage, (), (), utility, "()V", "opens the maker's home page",             \
      "nothing happens")                                                                                   \
    X(showExitAD, void, showExitAD, (), (), utility, "()V",                                                \
      "shows the exit dialog; calls exitGame when the player leaves", "the back key does not end the game") \
    X(hideAst, void, hideAst, (), (), utility, "()V", "hides the icon advertisements", "nothing happens")  \
    X(showRanking, void, showRanking, (), (), utility, "()V", "shows the ranking", "nothing happens")      \
    X(showTweetBonus, void, showTweetBonus, (), (), utility, "()V", "shows the sharing bonus",             \
      "nothing happens")                                                                                   \
    X(initAst, void, initAst, (), (), utility, "()V", "prepares the icon advertisements", "nothing happens") \
    X(showAst, void, showAst, (), (), utility, "()V", "shows the icon advertisements", "nothing happens")  \
    X(showAdInter, void, showAdInter, (), (), utility, "()V", "shows an interstitial advertisement",       \
      "nothing happens")                                                                                   \
    X(hideAdInter, void, hideAdInter, (), (), utility, "()V", "hides the interstitial advertisement",      \
      "nothing happens")                                                                                   \
    X(sendScore, void, sendRanking, (int score), (score), utility, "(I)V", "sends a score to the ranking", \
      "nothing happens")                                                                                   \
    X(sendScores, void, sendRanking, (int a, int b), (a, b), utility, "(II)V",                             \
      "sends two scores to the ranking", "nothing happens")                                                \
    X(showIcon, void, showIcon, (bool show), (show), utility, "(Z)V",                                      \
      "shows or hides the icon advertisement", "nothing happens")                                          \
    X(showNumberedIcon, void, showIcon, (int number, bool show), (number, show), utility, "(IZ)V",         \
      "shows or hides the icon advertisement of that number", "nothing happens")

// The arguments of an entry after a leading argument: `f(first NAMAKO_HOST_MORE_ARGS Args)`.
#define NAMAKO_HOST_MORE_ARGS(...) __VA_OPT__(, ) __VA_ARGS__
