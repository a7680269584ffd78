/*
 * Describes the Java methods the game can call as constant data, one record for each method, so
 * that a call site names a record instead of repeating class, name and signature. HostCall takes
 * the first three fields of a record and passes them to JniHelper with the arguments; the two
 * description fields play no part in the call. The return type in the signature decides which
 * HostCall function fits: run for V, ask for Z, askNumber for I, askText for a String and askBytes
 * for a byte array. Methods with a later outcome return nothing, and the host reports back through
 * the exported native callbacks.
 */
#pragma once

#include "HostClassPaths.h"

// One static method that the host application's Java side provides: where it is, its JNI
// signature, what the host does with it and what the game does when the class lacks it. Every
// call into the host goes through one of these; the README's table of the Java side is made
// from the list and checked against it (tests/jvm).
struct HostMethod {
    // Slashes separate the packages, as JNI class lookup expects, not the dots of Java source.
    const char* classPath;
    // The Java name, which may differ from the name of the C++ constant, as with sendScore.
    // Renaming the constant is harmless, but changing this text breaks the lookup.
    const char* name;
    // Parameter types stand in the parentheses and the return type after them:
    // "(Ljava/lang/String;Z)I" takes a text and a boolean and returns an int. It must match the
    // Java declaration exactly or JNI does not find the method, and the arguments at the call must
    // agree with it in number, order and type.
    const char* signature;
    const char* purpose;
    const char* whenMissing;
};

namespace HostMethods {

using namespace HostClassPaths;

// Shared wording for methods whose absence needs no further remark. It is description only and
// does not bring about the behaviour.
inline constexpr const char* kNothing = "nothing happens";

// --- the main activity ------------------------------------------------------------------------
inline constexpr HostMethod isAmazon{
    activity, "isAmazon", "()Z", "true in the Amazon build: no advertisement pop-ups, exit without a dialog",
    "false"};
// The answer comes back from the call itself, unlike the outcome of movieAdPlay, which arrives
// later.
inline constexpr HostMethod isMovieAdPrepared{activity, "isMovieAdPrepared", "()Z",
                                              "true when a video advertisement is ready to play",
                                              "false: no video is offered"};
// Returning from this call says nothing about the outcome. When the method is missing neither
// callback follows, so a caller must not count on one of them arriving.
inline constexpr HostMethod movieAdPlay{
    activity, "movieAdPlay", "()V", "plays the video advertisement; then calls movieAdDone or movieAdCancel",
    kNothing};
// The game learns of the closing only through dialogDone, which does not come when the method is
// missing.
inline constexpr HostMethod showAdPop{activity, "showAdPop", "()V",
                                      "shows the advertisement pop-up; calls dialogDone when it closes",
                                      kNothing};
// Silence is a normal outcome here: reviewDone comes only for a review given, so nothing reports
// that the player declined.
inline constexpr HostMethod showReview{
    activity, "showReview", "()V", "asks for a review; calls reviewDone when the player gave one", kNothing};
// The three ints have the same type, so neither the compiler nor JNI notices if they are swapped.
// A text with 3600, 2 and 0 means one hour's delay, id 2 and extra 0.
inline constexpr HostMethod showNotification{
    activity, "showNotification", "(Ljava/lang/String;III)V",
    "schedules a local notification (text, delay in seconds, id, extra)", "no reminder"};
// Expects the id that was the third argument of showNotification, not the delay before it.
inline constexpr HostMethod cancelNotification{activity, "cancelNotification", "(I)V",
                                               "cancels the notification of that id", kNothing};
inline constexpr HostMethod sendGAIView{activity, "sendGAIView", "(Ljava/lang/String;)V",
                                        "sends a screen view to analytics", kNothing};
// All three parameters are texts, so only the order category, action, label tells them apart.
inline constexpr HostMethod sendGAIEvent{activity, "sendGAIEvent",
                                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                         "sends an analytics event (category, action, label)", kNothing};
// onSuccess carries the product id but onCancel carries nothing, so after a cancel the game must
// know by itself which product was asked for.
inline constexpr HostMethod purchaseForItemId{activity, "purchaseForItemId", "(Ljava/lang/String;)V",
                                              "buys the product; then calls onSuccess or onCancel",
                                              "nothing is bought"};
// One text carries the whole request: "a,b" asks for two products. The prices also come back as
// one text, the argument of onLoad.
inline constexpr HostMethod requestItemList{
    activity, "requestItemList", "(Ljava/lang/String;)V",
    "asks the store for the prices of the comma-separated products; then calls onLoad", "no prices arrive"};
inline constexpr HostMethod restoreItem{activity, "restoreItem", "()V", "restores earlier purchases",
                                        kNothing};
inline constexpr HostMethod showAdWall{activity, "showAdWall", "()V", "shows the advertisement wall",
                                       kNothing};
inline constexpr HostMethod hideAdWall{activity, "hideAdWall", "()V", "hides the advertisement wall",
                                       kNothing};

// --- the utility class ------------------------------------------------------------------------
inline constexpr HostMethod getVersion{utility, "getVersion", "()Ljava/lang/String;",
                                       "the application's version text", "\"\""};
// Since save file names are built from this answer, a different identifier makes the game look for
// its saves under different names.
inline constexpr HostMethod getPackageName{
    utility, "getPackageName", "()Ljava/lang/String;",
    "the application's package identifier: names the save files and the store's products (asked once)",
    "\"\": save file names begin with the dot"};
// One boolean covers both directions, where the icon advertisements have the separate methods
// showAst and hideAst.
inline constexpr HostMethod dispAdFooter{utility, "dispAdFooter", "(Z)V", "shows or hides the banner",
                                         kNothing};
// The text comes first and the path second; both are strings, so a swap goes unnoticed. The
// picture must already be written to a file, because only its path is passed.
inline constexpr HostMethod twitterPostFile{
    utility, "twitterPostFile", "(Ljava/lang/String;Ljava/lang/String;)V",
    "shares the text with the picture at the path", "nothing is shared"};
inline constexpr HostMethod saveSprite{utility, "saveSprite", "(Ljava/lang/String;)V",
                                       "saves the picture at the path to the device's pictures", kNothing};
inline constexpr HostMethod showMyApp{utility, "showMyApp", "()V", "shows the maker's other applications",
                                      kNothing};
inline constexpr HostMethod showHomepage{utility, "showHomepage", "()V", "opens the maker's home page",
                                         kNothing};
// The call only opens the dialog. The game ends later, through exitGame, and keeps running if the
// player stays.
inline constexpr HostMethod showExitAD{utility, "showExitAD", "()V",
                                       "shows the exit dialog; calls exitGame when the player leaves",
                                       "the back key does not end the game"};
inline constexpr HostMethod hideAst{utility, "hideAst", "()V", "hides the icon advertisements", kNothing};
inline constexpr HostMethod showRanking{utility, "showRanking", "()V", "shows the ranking", kNothing};
inline constexpr HostMethod showTweetBonus{utility, "showTweetBonus", "()V", "shows the sharing bonus",
                                           kNothing};
inline constexpr HostMethod initAst{utility, "initAst", "()V", "prepares the icon advertisements", kNothing};
inline constexpr HostMethod showAst{utility, "showAst", "()V", "shows the icon advertisements", kNothing};
inline constexpr HostMethod showAdInter{utility, "showAdInter", "()V", "shows an interstitial advertisement",
                                        kNothing};
inline constexpr HostMethod hideAdInter{utility, "hideAdInter", "()V", "hides the interstitial advertisement",
                                        kNothing};
// Shares the Java name sendRanking with sendScores. Java overloads differ by signature, while C++
// constants need names of their own.
inline constexpr HostMethod sendScore{utility, "sendRanking", "(I)V", "sends a score to the ranking",
                                      kNothing};
// The second int in the signature is what selects this overload; with "(I)V" the call would reach
// the single-score method.
inline constexpr HostMethod sendScores{utility, "sendRanking", "(II)V", "sends two scores to the ranking",
                                       kNothing};
inline constexpr HostMethod showIcon{utility, "showIcon", "(Z)V", "shows or hides the icon advertisement",
                                     kNothing};
// Another overload of showIcon, with the number before the flag: the arguments 2, true concern
// icon 2.
inline constexpr HostMethod showNumberedIcon{
    utility, "showIcon", "(IZ)V", "shows or hides the icon advertisement of that number", kNothing};

// --- the audio class: music through the media player, effects through the sound pool -----------
inline constexpr HostMethod preloadBackgroundMusic{audio, "preloadBackgroundMusic", "(Ljava/lang/String;)V",
                                                   "prepares the music file of the package's assets",
                                                   kNothing};
// The flag is the loop choice and is passed on each start, so looping is not a lasting setting.
inline constexpr HostMethod playBackgroundMusic{audio, "playBackgroundMusic", "(Ljava/lang/String;Z)V",
                                                "plays the music file, looping when true", "no music"};
// With false the music stops but the player is kept.
inline constexpr HostMethod stopBackgroundMusic{audio, "stopBackgroundMusic", "(Z)V",
                                                "stops the music; true also releases the player", kNothing};
// Touches the music alone; pauseAll is the one that also halts effects.
inline constexpr HostMethod pauseBackgroundMusic{audio, "pauseBackgroundMusic", "()V", "pauses the music",
                                                 kNothing};
inline constexpr HostMethod resumeBackgroundMusic{audio, "resumeBackgroundMusic", "()V",
                                                  "resumes the paused music", kNothing};
// A missing method answers the same as stopped music, so false does not prove that playback has
// ended.
inline constexpr HostMethod isBackgroundMusicPlaying{audio, "isBackgroundMusicPlaying", "()Z",
                                                     "true while the music plays", "false"};
// The F stands for a Java float. JniAudioEngine limits the value to the stated range before it
// calls.
inline constexpr HostMethod setBackgroundMusicVolume{
    audio, "setBackgroundMusicVolume", "(F)V",
    "sets the music's volume, 0 to 1 (the game keeps the last value itself)", kNothing};
inline constexpr HostMethod preloadEffect{audio, "preloadEffect", "(Ljava/lang/String;)V",
                                          "loads the effect file into the sound pool", kNothing};
// Real stream ids start above 0, which leaves 0 free to mean that nothing plays. HostCall gives
// the same 0 when the method is missing.
inline constexpr HostMethod playEffect{audio, "playEffect", "(Ljava/lang/String;Z)I",
                                       "plays the effect, looping when true; answers its stream id (above 0)",
                                       "0: the effect is silent"};
// Takes the number that playEffect answered, so one playing of a sound can be stopped while others
// go on.
inline constexpr HostMethod stopEffect{audio, "stopEffect", "(I)V", "stops the effect of that stream id",
                                       kNothing};
inline constexpr HostMethod stopAllEffects{audio, "stopAllEffects", "()V", "stops every effect", kNothing};
// Works by file name, not by stream id, as it concerns the loaded sound and not one playing of it.
inline constexpr HostMethod unloadEffect{audio, "unloadEffect", "(Ljava/lang/String;)V",
                                         "drops the effect from the sound pool", kNothing};
inline constexpr HostMethod pauseAll{
    audio, "pauseAll", "()V", "the activity left the screen: pauses the music and every effect", kNothing};
// The flag governs only the music; effects resume either way. False keeps music silent that the
// game itself had paused before the activity left.
inline constexpr HostMethod resumeAll{audio, "resumeAll", "(Z)V",
                                      "the activity is back: resumes the effects, and the music when true",
                                      kNothing};

// --- the asset class: the resources inside the package ------------------------------------------
inline constexpr HostMethod hasAsset{assets, "hasAsset", "(Ljava/lang/String;)Z",
                                     "true when the package's assets hold the file of that name",
                                     "false: every resource is missing"};
// Null tells a missing file from an empty one, which is an array of length zero. On the C++ side
// askBytes keeps the two apart with an optional.
inline constexpr HostMethod readAsset{assets, "readAsset", "(Ljava/lang/String;)[B",
                                      "the whole file of the package's assets; null when there is none",
                                      "every resource is missing"};

// Kept by hand in the order of the definitions above. The compiler does not notice a record left
// out: calls through it still work, but the table and the check made from this list would pass
// over it.
inline constexpr const HostMethod* all[] = {&isAmazon,
                                            &isMovieAdPrepared,
                                            &movieAdPlay,
                                            &showAdPop,
                                            &showReview,
                                            &showNotification,
                                            &cancelNotification,
                                            &sendGAIView,
                                            &sendGAIEvent,
                                            &purchaseForItemId,
                                            &requestItemList,
                                            &restoreItem,
                                            &showAdWall,
                                            &hideAdWall,
                                            &getVersion,
                                            &getPackageName,
                                            &dispAdFooter,
                                            &twitterPostFile,
                                            &saveSprite,
                                            &showMyApp,
                                            &showHomepage,
                                            &showExitAD,
                                            &hideAst,
                                            &showRanking,
                                            &showTweetBonus,
                                            &initAst,
                                            &showAst,
                                            &showAdInter,
                                            &hideAdInter,
                                            &sendScore,
                                            &sendScores,
                                            &showIcon,
                                            &showNumberedIcon,
                                            &preloadBackgroundMusic,
                                            &playBackgroundMusic,
                                            &stopBackgroundMusic,
                                            &pauseBackgroundMusic,
                                            &resumeBackgroundMusic,
                                            &isBackgroundMusicPlaying,
                                            &setBackgroundMusicVolume,
                                            &preloadEffect,
                                            &playEffect,
                                            &stopEffect,
                                            &stopAllEffects,
                                            &unloadEffect,
                                            &pauseAll,
                                            &resumeAll,
                                            &hasAsset,
                                            &readAsset};

}  // namespace HostMethods
