#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "core/RandomSource.h"
#include "engine/base/Geometry.h"

namespace eng {
class Sprite;
}
class Host;

// The game's utility service: music and effects under the sound settings, random numbers, text
// functions, the advertising and review rules in front of the host, analytics, reminders and
// the save-on-leave routine. One instance per process (sharedGSUtil).
class GSUtil {
public:
    static GSUtil* sharedGSUtil();
    // Drops the instance; the next sharedGSUtil() builds a new one (tests).
    static void purgeSharedGSUtil();

    // The draw source of every random function; nullptr restores the operating system's.
    static void setRandomSource(std::unique_ptr<RandomSource> source);

    virtual ~GSUtil() = default;

    // --- sound ("<name>.ogg") ----------------------------------------------------------------
    virtual float getBGMVolume();
    virtual void setBGMVolume(float volume);
    void playBGM(const std::string& name, bool loop);
    // -1 when effects are off, else the audio engine's id.
    int playEffect(const std::string& name, bool loop);
    int playEffect(const std::string& name);
    void stopBGM();
    void pauseBGM();
    void resumeBGM();
    bool isPlayBGM();
    void stopSE(int id);
    void stopAllEffect();
    void preloadBGM(const std::string& name);
    void preloadEffect(const std::string& name);
    void unloadEffect(const std::string& name);
    // One step of a fade-out: the volume drops by 0.01, not below 0.
    void fadeOutBGM();
    void fadeOutBGMDone() {}

    // --- random numbers ----------------------------------------------------------------------
    // low … high inclusive.
    int getRandInt(int low, int high);
    // fallback with a chance of percent in 100, else a draw from low … high.
    int getRandInt(int low, int high, int percent, int fallback);
    float getRandFloat(float low, float high);
    int getORInt(int a, int b);

    // --- text --------------------------------------------------------------------------------
    // Longest result: "-2,147,483,648" and the terminator.
    static constexpr size_t kConvertBufferSize = 15;
    // Decimal text with a comma between groups of three digits ("1,234,567", "-1,000").
    // Writes at most bufferSize bytes (the text is cut short, always terminated).
    void convert(int value, char* buffer, size_t bufferSize);
    template <size_t N>
    void convert(int value, char (&buffer)[N]) {
        static_assert(N >= kConvertBufferSize, "convert needs a buffer of kConvertBufferSize");
        convert(value, buffer, N);
    }
    // The tokens of a private copy of text, cut at every delimiter character, empty tokens
    // skipped, at most 127, followed by nullptr. Release with split_free.
    char** split(const std::string& text, const std::string& delimiters);
    void split_free(char** list);
    // The first n bytes of text (all of it when shorter) followed by "…".
    std::string getStr2ThreeReader(const std::string& text, int n);
    // Characters of a UTF-8 text after a leading byte-order mark; 0 for no text. A character
    // cut short at the end of the text counts as one.
    int wlen(const char* text);
    // True for an empty text or one of spaces and tabs only; false for no text.
    bool blankCheck(const char* text);
    // Percent-encoding of every byte but A–Z, a–z, 0–9, "-", ".", "_" and "~".
    std::string UrlEncode(const std::string& text);

    // --- offscreen tests and screenshots -----------------------------------------------------
    // Whether the bounding boxes intersect; with pixelPerfect, whether some pixel of the overlap
    // is drawn by both (a's red and b's green channel non-zero). Window-sized target per call.
    bool areSpritesColliding(eng::Sprite* a, eng::Sprite* b, bool pixelPerfect);
    // Whether the sprite draws the window point (its red channel is non-zero there).
    bool collideAtPoint(eng::Sprite* sprite, const eng::Vec2& point);
    // The running scene as a JPEG in the writable directory (the sprite, if any, made visible
    // first); false when it cannot be written.
    bool saveScreenShot(eng::Sprite* sprite, const std::string& fileName);
    bool saveScreenShot(eng::Sprite* sprite);

    // --- advertising, review and host wrappers -----------------------------------------------
    void dispAdFooter(bool show);
    // What a cleared field brings: nothing, the review prompt, or the advertisement pop-up (every
    // fifth call). The values are the game's old codes 0, 1 and 2.
    enum class AdPopAnswer { Nothing = 0, Review = 1, AdPop = 2 };
    AdPopAnswer showAdPop();
    void showForceAdPop();
    // Every tenth tab switch shows the host's pop-up or review prompt.
    void showAdTabPop();
    void showReview();
    void showForceReview();
    void showAdInter();
    void hideAdInter();
    void initAst();
    void showAst();
    void hideAst();
    void showIcon(bool show);
    void showIcon(int number, bool show);
    void showAdWall();
    void hideAdWall();
    void showMyApp();
    void showHomepage();
    void showRanking();
    void sendRanking(int score);
    void sendRanking(int a, int b);
    bool isMovieAdPrepared();
    void movieAdPlay();
    void saveSprite(const std::string& path);
    void twitterPostFile(const std::string& text, const std::string& path);
    void linePostFile(const std::string& path);
    void facebookPostFile(const std::string& text, const std::string& path);
    // Gameplay recording and posting without a picture: nothing happens.
    void twitterPost(const std::string& /*text*/) {}
    void showMovie() {}
    void movieRecStart() {}
    void movieRecStop() {}
    void movieRecPause() {}
    void movieRecResume() {}
    void sendMovie(int /*n*/) {}
    bool isLobiSupport() { return false; }
    std::string getVersion();
    // The installed host's package identifier: asked once and kept, as it never changes while
    // the host runs (on a phone each question is a call into the host). "" without a host.
    std::string getPackageName();

    // --- analytics and reminders -------------------------------------------------------------
    void sendGAIView(const std::string& screen);
    void sendGAIEvent(const std::string& category, const std::string& action, const std::string& label);
    // The four reminders (36 hours, 5, 10 and 15 days), when notifications are on.
    void setNotification();
    void showNotification(const std::string& text, int delaySeconds, int id, int extra);
    void cancelNotification(int id);

    // --- life cycle --------------------------------------------------------------------------
    // At the splash screen: stops effects, cancels reminder 1, preloads the tap sounds, loads the
    // interface sprite sheet and warms the particle textures.
    void dataInit();
    // The same, except that the interface sheet's pixels are decoded on a loader thread (they
    // would hold up the splash's first frame): the sprite-frame cache installs its frames once
    // they are in (see SpriteFrameCache::installBackgroundSheets), or when a frame is asked for.
    void dataInitInBackground();
    // Decodes the pictures and sheets of the screens after the title on loader threads, so that
    // no screen switch decodes them inside a frame.
    void preloadScreenPictures();
    // Saves what the game holds (called on leaving, on the back key, before the hunt's tabs).
    void saveGameData();
    // Schedules the reminders, then ends the director.
    void exitGame();
    // The host's exit dialog; an Amazon build exits at once.
    void showExitAD();
    void endAction();

private:
    void dataInitExceptInterfaceSheet();
    std::string interfaceSheetPlist() const;
    GSUtil();
    static std::string soundFile(const std::string& name);
    // A uniform value in [0, 1], in single precision.
    float drawUnit();

    // The host the kept package identifier was asked of.
    const Host* _packageNameHost = nullptr;
    std::string _packageName;
};
