/*
 * Puts the game's settings in front of the audio engine, the caches and the host: a call reads the
 * flags or counters it depends on from GameSettings, then forwards, stays silent or turns the
 * request into another. The service is one object made on first use, while the random source
 * belongs to the file and outlives that object. Random draws go through one unit draw, which
 * reminders use to pick their texts. Start-up warms sounds, sheets and particles in the caches; on
 * leaving, the screens and the settings are saved inside one write batch.
 */
#include "GSUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/Arc4RandomSource.h"
#include "core/GameSettings.h"
#include "core/ScreenRoutes.h"
#include "core/UtilCom.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace {

GSUtil* sharedInstance = nullptr;
// Kept outside the instance, so purgeSharedGSUtil leaves a source set by setRandomSource in place.
// It is empty until the first draw.
std::unique_ptr<RandomSource> randomSource;

const float kInitialMusicVolume = 0.3f;
const float kFadeOutStep = 0.01f;
// 2^-32 in single precision.
const float kUnitScale = 2.3283064e-10f;
const size_t kMaxSplitTokens = 127;
const char* const kScreenShotFile = "screenshot.jpg";
const char* const kWarmedParticles[] = {"Broken.plist", "Explosion.plist", "Love.plist",
                                        "warp.plist",   "light.plist",     "Item.plist"};
// The pictures of the screens a player reaches from the title (the stories, the hunt, the secret
// fishing ground, the room, the lists), in both languages, and the sheets they share.
const char* const kScreenPictures[] = {"GameBack100.png",  "GameBack200.png",    "GameBack300.png",
                                       "GameBack310.png",  "HmSerifuBox100.png", "Door100.png",
                                       "C_001_000_001.png", "FontWhite.png",     "FontWhitePink.png",
                                       "FontBlue.png",     "FontRed.png",        "FontTimeBlue.png",
                                       "FontTimePink.png"};
const char* const kScreenSheets[] = {"Namako_NamakoSheet.plist", "Char_CharSheet.plist"};

struct ReminderText {
    const char* japanese;
    const char* chinese;
};

// One scheduled reminder with the wordings it may take. The id goes to the host with the text and
// is what cancelNotification names later. The list of texts must not be empty, because
// setNotification indexes it with a draw from 0 to its size minus 1.
struct ReminderGroup {
    int delaySeconds;
    int id;
    std::vector<ReminderText> texts;
};

const std::vector<ReminderGroup>& reminderGroups() {
    // Built on the first call and kept from then on, so the references that setNotification takes
    // into it stay valid.
    static const std::vector<ReminderGroup> groups = {
        {129600,
         1,
         {
             {"「ナマコにぶつけろ！お前の本気」", "「该撞海参！你是认真的」"},
             {"「ナマコ、早く回収してしまえよ」", "「海参，一旦我们恢复快」"},
             {"【マジ!?】ナマコには感覚器官がない", "[严重！？]有海参没有感觉器官"},
             {"ナマコに心を奪われた男の秘密とは!?", "谁抢了心脏海参男人的秘密！？"},
             {"「秘密の漁場」へ、お前をいざなわん！", "「秘密の漁場」へ、お前をいざなわん！"},
             {"激レアナマコにもう出会えた!?", "激レアナマコにもう出会えた!?"},
             {"つかみとれ！お前のナマコ！", "掌握矿石我！你海参！"},
             {"いざ、ナマコとの闘いの場へ！", "紧急情况下，把对海参的战斗！"},
         }},
        {432000,
         2,
         {
             {"「俺をいつまで待たせる気だ？」", "「感觉永远等待吗？」"},
             {"GETせよ！「秘密の漁場」チケット", "GET! 「秘密的渔获」票券"},
             {"運命にあらがえ！ナマコと共に……", "運命にあらがえ！ナマコと共に……"},
             {"ナマコとのバトルは終わらない", "海参的争斗并没有结束"},
         }},
        {864000,
         3,
         {
             {"「おい！ナマコのこと忘れてないか？」", "「嘿！不要忘记，海参？」"},
             {"「とれたてのナマコ、見せてくれ！」", "海参撕毁 - 泰特，以及告诉我！"},
             {"「ナマコがお前に会いたがってるんだ」", "你想海参已经可以满足您"},
             {"な……、なま……こ……", "な……、なま……こ……"},
             {"ねぇねぇ。な・ま・こっ！", "ねぇねぇ。な・ま・こっ！"},
         }},
        {1296000,
         4,
         {
             {"「お前の思いってのは、その程度か？」", "有什么想法，或者程度吗？"},
             {"「俺のことを忘れさせはしない！」", "「忘了我不要！」"},
             {"ナマコナマコナマコナマコナマコナマコ", "海参海参海参海参海参海参海参"},
         }},
    };
    return groups;
}

eng::AudioEngine& audio() {
    return eng::AudioEngine::getInstance();
}

float contentScale() {
    return eng::Director::getInstance().getContentScaleFactor();
}

// The pixels of a window-sized target cleared to transparent black with only the sprite drawn.
eng::RefPtr<eng::RenderTarget> renderAlone(eng::Sprite* sprite) {
    eng::RefPtr<eng::RenderTarget> target = eng::RenderTarget::create();
    // Callers get null when no target can be made and report it as no hit.
    if (!target) return nullptr;
    // The clear makes undrawn pixels zero in each channel. The hit tests rely on this, as they
    // take a non-zero channel for something drawn.
    target->beginWithClear({0, 0, 0, 0});
    target->visit(sprite);
    target->end();
    return target;
}

GameSettings& settings() {
    return *GameSettings::sharedSettings();
}

// Bytes of the UTF-8 character that starts with this lead byte: 1 below 0x80, else the number of
// leading one bits, at most six.
size_t utf8SequenceLength(unsigned char lead) {
    // The result is at least 1: a byte from 0x80 up has its top bit set, so the loop counts one or
    // more. This is what keeps wlen moving forward. For example 0xE3 is 1110 0011 in binary and
    // gives 3, and a stray continuation byte such as 0x81 gives 1.
    if (lead < 0x80) return 1;
    size_t ones = 0;
    while (ones < 6 && (lead & (0x80 >> ones))) ++ones;
    return ones;
}

}  // namespace

GSUtil* GSUtil::sharedGSUtil() {
    if (!sharedInstance) sharedInstance = new GSUtil();
    return sharedInstance;
}

void GSUtil::purgeSharedGSUtil() {
    delete sharedInstance;
    sharedInstance = nullptr;
}

void GSUtil::setRandomSource(std::unique_ptr<RandomSource> source) {
    randomSource = std::move(source);
}

GSUtil::GSUtil() {
    // Runs for each new instance, so purging and asking for the service again also puts the music
    // back to this volume.
    setBGMVolume(kInitialMusicVolume);
}

std::string GSUtil::soundFile(const std::string& name) {
    return name + ".ogg";
}

// --- sound ------------------------------------------------------------------------------------

float GSUtil::getBGMVolume() {
    return audio().getBackgroundMusicVolume();
}

void GSUtil::setBGMVolume(float volume) {
    audio().setBackgroundMusicVolume(volume);
}

void GSUtil::playBGM(const std::string& name, bool loop) {
    // With music off the request is dropped, not remembered: switching the setting on later does
    // not start this track by itself.
    if (!settings().getBGMSound()) return;
    audio().playBackgroundMusic(soundFile(name), loop);
}

int GSUtil::playEffect(const std::string& name, bool loop) {
    if (!settings().getSESound()) return -1;
    return audio().playEffect(soundFile(name), loop);
}

int GSUtil::playEffect(const std::string& name) {
    return playEffect(name, false);
}

void GSUtil::stopBGM() {
    audio().stopBackgroundMusic(false);
}

void GSUtil::pauseBGM() {
    // Pausing is asked for only while music plays.
    if (audio().isBackgroundMusicPlaying()) audio().pauseBackgroundMusic();
}

void GSUtil::resumeBGM() {
    // The setting is read again here, so music switched off during a pause stays silent when the
    // game resumes.
    if (settings().getBGMSound()) audio().resumeBackgroundMusic();
}

bool GSUtil::isPlayBGM() {
    return audio().isBackgroundMusicPlaying();
}

void GSUtil::stopSE(int id) {
    audio().stopEffect(id);
}

void GSUtil::stopAllEffect() {
    audio().stopAllEffects();
}

void GSUtil::preloadBGM(const std::string& name) {
    audio().preloadBackgroundMusic(soundFile(name));
}

void GSUtil::preloadEffect(const std::string& name) {
    audio().preloadEffect(soundFile(name));
}

void GSUtil::unloadEffect(const std::string& name) {
    audio().unloadEffect(soundFile(name));
}

// Has to be called repeatedly, once per step: from the initial 0.3 it takes about 30 calls to
// reach silence. Rounding can carry the last step slightly below zero, which the max catches.
// playBGM does not touch the volume, so after a fade the caller must set it again for the next
// track to be heard.
void GSUtil::fadeOutBGM() {
    setBGMVolume(std::max(0.0f, getBGMVolume() - kFadeOutStep));
}

// --- random numbers ---------------------------------------------------------------------------

float GSUtil::drawUnit() {
    // Covers both the first draw and the first one after setRandomSource(nullptr).
    if (!randomSource) randomSource = std::make_unique<Arc4RandomSource>();
    // A float holds 24 significant bits, so the highest 32-bit draws round up to 2^32 and give
    // exactly 1. Callers must allow for that upper end.
    return static_cast<float>(randomSource->next()) * kUnitScale;
}

// Scales the unit draw to the number of values in the range and cuts off the fraction. For 1 to 6
// the span is 6; a unit of 0.5 gives 3.0, offset 3 and the result 4.
int GSUtil::getRandInt(int low, int high) {
    // Computed in 64 bits, since the span of the full int range is 2^32 and would overflow an int.
    long long span = static_cast<long long>(high) - low + 1;
    float product = drawUnit() * static_cast<float>(span);
    long long offset = static_cast<long long>(product);
    // The largest draws round up to the full span in single precision: they mean high.
    if (span > 0 && offset >= span) return high;
    return static_cast<int>(low + offset);
}

// The first draw, 1 to 100, decides: with percent 30, the values 1 to 30 give the fallback and 31
// to 100 a second draw from the range. A percent of 0 rules the fallback out and 100 makes it
// certain. The number of draws taken from the source therefore varies between one and two, which
// matters when a fixed sequence is set.
int GSUtil::getRandInt(int low, int high, int percent, int fallback) {
    if (getRandInt(1, 100) > percent) return getRandInt(low, high);
    return fallback;
}

float GSUtil::getRandFloat(float low, float high) {
    // Since the unit can be exactly 1, high itself is a possible result.
    return low + drawUnit() * (high - low);
}

int GSUtil::getORInt(int a, int b) {
    return getRandInt(0, 1) == 0 ? a : b;
}

// --- text -------------------------------------------------------------------------------------

void GSUtil::convert(int value, char* buffer, size_t bufferSize) {
    // Without room for the terminator nothing is written; the subtraction of 1 below would also
    // wrap around for a size of 0.
    if (bufferSize == 0) return;
    // Digits from the last one, a comma after every third when more follow, the sign, reversed.
    char reversed[kConvertBufferSize];
    size_t length = 0;
    // The negation is done on an unsigned 64-bit value, because the lowest int has no positive
    // counterpart in an int: -2147483648 becomes 2147483648.
    unsigned long long magnitude = value < 0
                                       ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(value))
                                       : static_cast<unsigned long long>(value);
    int digits = 0;
    // The body runs before the test, so that 0 yields the digit "0" and not an empty text.
    do {
        // The comma is put in just before the fourth, seventh and tenth digit, so it appears only
        // when a digit follows it. For 1000 the reversed text grows as 0, 0, 0, comma, 1.
        if (digits > 0 && digits % 3 == 0) reversed[length++] = ',';
        reversed[length++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (value < 0) reversed[length++] = '-';
    // A short buffer keeps the leading characters: 1234567 in six bytes becomes "1,234".
    size_t written = std::min(length, bufferSize - 1);
    for (size_t i = 0; i < written; ++i) buffer[i] = reversed[length - 1 - i];
    buffer[written] = '\0';
}

char** GSUtil::split(const std::string& text, const std::string& delimiters) {
    // One block: the pointer list (127 tokens and the end mark) followed by the private copy.
    const size_t listBytes = (kMaxSplitTokens + 1) * sizeof(char*);
    // A single allocation lets split_free release the list and the tokens together. The pointers
    // come first, at the start of the block, which keeps them aligned whatever the length of the
    // text.
    char* block = new char[listBytes + text.size() + 1];
    char** list = reinterpret_cast<char**>(block);
    char* copy = block + listBytes;
    std::memcpy(copy, text.c_str(), text.size() + 1);

    size_t count = 0;
    size_t position = 0;
    while (count < kMaxSplitTokens) {
        // Searching happens in the untouched text and the terminators go into the copy at the same
        // offsets. For "a,,b" cut at commas, the first token spans 0 to 1; the next search starts
        // at 1, skips both commas and finds "b" at 3.
        position = text.find_first_not_of(delimiters, position);
        if (position == std::string::npos) break;
        size_t end = text.find_first_of(delimiters, position);
        // The last token ends at the text's own terminator, which the copy includes, so writing
        // there stays inside the block.
        if (end == std::string::npos) end = text.size();
        copy[end] = '\0';
        list[count++] = copy + position;
        position = end;
    }
    // At most 127 tokens were stored, so the end mark fits in the list's 128th place. Text beyond
    // the last stored token gets no entry.
    list[count] = nullptr;
    return list;
}

void GSUtil::split_free(char** list) {
    // The block was allocated as an array of char and has to be deleted as one. The token pointers
    // become invalid with it, so a caller must copy what it wants to keep.
    delete[] reinterpret_cast<char*>(list);
}

std::string GSUtil::getStr2ThreeReader(const std::string& text, int n) {
    // The limit counts bytes, not characters: kana take three bytes each in UTF-8, so 6 keeps two
    // of them. A limit of zero or less leaves just the ellipsis, which is added even when nothing
    // was cut.
    size_t length = n <= 0 ? 0 : std::min(text.size(), static_cast<size_t>(n));
    return text.substr(0, length) + "…";
}

int GSUtil::wlen(const char* text) {
    if (!text) return 0;
    size_t size = std::strlen(text);
    size_t position = 0;
    if (size > 2 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) position = 3;
    int characters = 0;
    while (position < size) {
        // The step is limited to the bytes that remain, so a last character missing some of its
        // bytes ends the loop exactly at size.
        position += std::min(utf8SequenceLength(static_cast<unsigned char>(text[position])), size - position);
        ++characters;
    }
    return characters;
}

bool GSUtil::blankCheck(const char* text) {
    if (!text) return false;
    for (const char* c = text; *c; ++c) {
        // Anything else makes the text non-blank, including line breaks and the full-width space,
        // whose UTF-8 bytes match neither character.
        if (*c != ' ' && *c != '\t') return false;
    }
    return true;
}

std::string GSUtil::UrlEncode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string encoded;
    // Three output bytes for each input byte is the longest possible result, so the string does
    // not have to grow in the loop.
    encoded.reserve(text.size() * 3);
    // Read as unsigned, bytes from 0x80 up shift to 0 to 15 and are valid indexes into the digits;
    // signed ones would be negative. The byte 0xE3 becomes "%E3" and a space "%20".
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0x0F];
        }
    }
    return encoded;
}

// --- offscreen tests and screenshots ---------------------------------------------------------

bool GSUtil::areSpritesColliding(eng::Sprite* a, eng::Sprite* b, bool pixelPerfect) {
    if (!a || !b) return false;
    eng::Rect boxA = a->getBoundingBox();
    eng::Rect boxB = b->getBoundingBox();
    // The cheap box test comes first, because the pixel test below draws both sprites and reads
    // pixels back.
    if (!boxA.intersectsRect(boxB)) return false;
    if (!pixelPerfect) return true;

    float scale = contentScale();
    // Boxes are in points and the targets are read in pixels, hence the scale. Rounding the low
    // edges down and the high edges up keeps partly covered pixels: an overlap from 10.3 to 12.2
    // at scale 2 is read from pixel 20 up to 25.
    int left = static_cast<int>(std::floor(std::max(boxA.getMinX(), boxB.getMinX()) * scale));
    int bottom = static_cast<int>(std::floor(std::max(boxA.getMinY(), boxB.getMinY()) * scale));
    int right = static_cast<int>(std::ceil(std::min(boxA.getMaxX(), boxB.getMaxX()) * scale));
    int top = static_cast<int>(std::ceil(std::min(boxA.getMaxY(), boxB.getMaxY()) * scale));
    // Each sprite gets a target of its own and the same rectangle is read from both, so equal
    // indexes in the two lists mean the same place in the window.
    eng::RefPtr<eng::RenderTarget> drawnA = renderAlone(a);
    eng::RefPtr<eng::RenderTarget> drawnB = renderAlone(b);
    if (!drawnA || !drawnB) return false;
    std::vector<eng::Color4B> pixelsA = drawnA->readPixels(left, bottom, right - left, top - bottom);
    std::vector<eng::Color4B> pixelsB = drawnB->readPixels(left, bottom, right - left, top - bottom);
    for (size_t i = 0; i < pixelsA.size() && i < pixelsB.size(); ++i) {
        if (pixelsA[i].r != 0 && pixelsB[i].g != 0) return true;
    }
    return false;
}

// Draws the sprite afresh for each question, so its cost is that of a full offscreen pass. A
// failed target counts as a miss, like an absent sprite.
bool GSUtil::collideAtPoint(eng::Sprite* sprite, const eng::Vec2& point) {
    if (!sprite) return false;
    eng::RefPtr<eng::RenderTarget> drawn = renderAlone(sprite);
    if (!drawn) return false;
    float scale = contentScale();
    int x = static_cast<int>(std::floor(point.x * scale));
    int y = static_cast<int>(std::floor(point.y * scale));
    return drawn->getPixel(x, y).r != 0;
}

bool GSUtil::saveScreenShot(eng::Sprite* sprite, const std::string& fileName) {
    // Must come before the scene is drawn for the sprite to be in the picture. It is left visible
    // afterwards.
    if (sprite) sprite->setVisible(true);
    // The file is about to be replaced, so a texture cached under its path would still show the
    // former picture. The removal happens even if the saving then fails.
    eng::TextureCache::getInstance().removeTextureForKey(eng::FileUtils::getInstance().getWritablePath() +
                                                         fileName);
    eng::RefPtr<eng::RenderTarget> target = eng::RenderTarget::create();
    if (!target) return false;
    target->drawRunningScene();
    return target->saveToFile(fileName, eng::ImageFormat::JPEG);
}

// Uses one fixed name, so each shot takes the place of the last one.
bool GSUtil::saveScreenShot(eng::Sprite* sprite) {
    return saveScreenShot(sprite, kScreenShotFile);
}

// --- advertising, review and host wrappers ----------------------------------------------------

void GSUtil::dispAdFooter(bool show) {
    // A request to show the footer while the game is paused is passed on as a request to hide it;
    // hiding goes through in either state.
    UtilCom::dispAdFooter(show && !settings().getGamePauseFlg());
}

// Only decides; the caller has to show what the answer names, unlike showAdTabPop, which calls the
// host itself. Stored counts 0 to 3 give Nothing, and the fifth call finds 4 and answers. Until
// the review flag is set, two advertisement answers come before a review one: calls 5 and 10 give
// AdPop and call 15 Review, if no tab pop-up moves the shared review counter meanwhile. While the
// in-review flag is set, nothing is counted.
GSUtil::AdPopAnswer GSUtil::showAdPop() {
    if (settings().getInReviewFlg()) return AdPopAnswer::Nothing;
    int shown = settings().getDispPopCnt();
    if (shown <= 3) {
        settings().setDispPopCnt(shown + 1);
        return AdPopAnswer::Nothing;
    }
    AdPopAnswer result = AdPopAnswer::AdPop;
    if (!settings().getReviewFlg()) {
        int reviewCount = settings().getDispReviewCnt();
        if (reviewCount <= 1) {
            settings().setDispReviewCnt(reviewCount + 1);
        } else {
            settings().setDispReviewCnt(0);
            result = AdPopAnswer::Review;
        }
    }
    settings().setDispPopCnt(0);
    settings().setDialogDoneFlg(false);
    return result;
}

void GSUtil::showForceAdPop() {
    // Skips the counters, but still respects the in-review flag.
    if (!settings().getInReviewFlg()) UtilCom::showAdPop();
}

void GSUtil::showAdTabPop() {
    if (settings().getInReviewFlg()) return;
    int switches = settings().getDispTabPopCnt();
    // Counts 0 to 8 are nine silent switches; the tenth finds 9 and goes on to a pop-up.
    if (switches <= 8) {
        settings().setDispTabPopCnt(switches + 1);
        return;
    }
    // Once the review flag is set, the pop-up is an advertisement each time. Before that, the
    // review counter shared with showAdPop lets two advertisements pass and makes the third pop-up
    // a review prompt.
    if (settings().getReviewFlg()) {
        UtilCom::showAdPop();
    } else {
        int reviewCount = settings().getDispReviewCnt();
        if (reviewCount <= 1) {
            settings().setDispReviewCnt(reviewCount + 1);
            UtilCom::showAdPop();
        } else {
            UtilCom::showReview();
            settings().setDispReviewCnt(0);
        }
    }
    settings().setDispTabPopCnt(0);
    settings().setDialogDoneFlg(false);
}

void GSUtil::showReview() {
    if (!settings().getReviewFlg()) UtilCom::showReview();
}

void GSUtil::showForceReview() {
    // Goes to the host whatever the review flag says, unlike showReview.
    UtilCom::showReview();
}

void GSUtil::showAdInter() {
    if (!settings().getInReviewFlg()) UtilCom::showAdInter();
}

void GSUtil::hideAdInter() {
    // Not tied to the in-review flag, so an advertisement already on screen can be taken down in
    // either state.
    UtilCom::hideAdInter();
}

void GSUtil::initAst() {
    if (!settings().isAmazon()) UtilCom::initAst();
}

void GSUtil::showAst() {
    if (!settings().isAmazon()) UtilCom::showAst();
}

void GSUtil::hideAst() {
    UtilCom::hideAst();
}

void GSUtil::showIcon(bool show) {
    UtilCom::showIcon(show);
}

void GSUtil::showIcon(int number, bool show) {
    // Remembered only when showing, so hiding an icon keeps the number of the one shown last.
    if (show) settings().seticonAdNo(number);
    UtilCom::showIcon(number, show);
}

void GSUtil::showAdWall() {
    UtilCom::showAdWall();
}

void GSUtil::hideAdWall() {
    UtilCom::hideAdWall();
}

void GSUtil::showMyApp() {
    UtilCom::showMyApp();
}

void GSUtil::showHomepage() {
    UtilCom::showHomepage();
}

void GSUtil::showRanking() {
    UtilCom::showRanking();
}

void GSUtil::sendRanking(int score) {
    UtilCom::sendRanking(score);
}

void GSUtil::sendRanking(int a, int b) {
    UtilCom::sendRanking(a, b);
}

bool GSUtil::isMovieAdPrepared() {
    return UtilCom::isMovieAdPrepared();
}

void GSUtil::movieAdPlay() {
    UtilCom::movieAdPlay();
}

void GSUtil::saveSprite(const std::string& path) {
    UtilCom::saveSprite(path);
}

void GSUtil::twitterPostFile(const std::string& text, const std::string& path) {
    UtilCom::twitterPostFile(text, path);
}

void GSUtil::linePostFile(const std::string& path) {
    UtilCom::linePostFile(path);
}

void GSUtil::facebookPostFile(const std::string& text, const std::string& path) {
    UtilCom::facebookPostFile(text, path);
}

std::string GSUtil::getVersion() {
    return UtilCom::getVersion();
}

std::string GSUtil::getPackageName() {
    // The kept name belongs to the host it was asked of: another host object causes a new
    // question. The first call asks too, since the stored pointer starts as null.
    const Host* host = &UtilCom::host();
    if (host != _packageNameHost) {
        _packageName = UtilCom::getPackageName();
        _packageNameHost = host;
    }
    return _packageName;
}

// --- analytics and reminders ------------------------------------------------------------------

void GSUtil::sendGAIView(const std::string& screen) {
    UtilCom::sendGAIView(screen);
}

void GSUtil::sendGAIEvent(const std::string& category, const std::string& action, const std::string& label) {
    UtilCom::sendGAIEvent(category, action, label);
}

void GSUtil::setNotification() {
    if (!settings().getNotificationFlg()) return;
    bool chinese = settings().getChinaFlg();
    for (const ReminderGroup& group : reminderGroups()) {
        // One wording per group is drawn at each scheduling. The size is cast to int before 1 is
        // taken away, so the subtraction is not done on an unsigned value.
        const ReminderText& text = group.texts[getRandInt(0, static_cast<int>(group.texts.size()) - 1)];
        showNotification(chinese ? text.chinese : text.japanese, group.delaySeconds, group.id, 0);
    }
}

void GSUtil::showNotification(const std::string& text, int delaySeconds, int id, int extra) {
    UtilCom::showNotification(text, delaySeconds, id, extra);
}

void GSUtil::cancelNotification(int id) {
    UtilCom::cancelNotification(id);
}

// --- life cycle -------------------------------------------------------------------------------

void GSUtil::dataInit() {
    dataInitExceptInterfaceSheet();
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(interfaceSheetPlist());
}

void GSUtil::dataInitInBackground() {
    dataInitExceptInterfaceSheet();
    eng::SpriteFrameCache::getInstance().addSpriteFramesInBackground(interfaceSheetPlist());
}

void GSUtil::preloadScreenPictures() {
    // Read once, so the three pictures chosen by language belong to the same one.
    const bool chinese = settings().getChinaFlg();
    eng::TextureCache& textures = eng::TextureCache::getInstance();
    textures.addImageInBackground(chinese ? "Title_4_ch.png" : "Title_4.png");
    textures.addImageInBackground(chinese ? "FontGameCH.png" : "FontGame.png");
    // The daily ticket's pop-up, on the first hunt of each day.
    textures.addImageInBackground(chinese ? "tutorial09_bg_ch.png" : "tutorial09_bg.png");
    for (const char* picture : kScreenPictures) textures.addImageInBackground(picture);
    for (const char* sheet : kScreenSheets) eng::SpriteFrameCache::getInstance().addSpriteFramesInBackground(sheet);
}

// The common part of both start-up variants, which differ only in how they load the interface
// sheet afterwards. A start-up step that both need belongs here.
void GSUtil::dataInitExceptInterfaceSheet() {
    stopAllEffect();
    cancelNotification(1);
    preloadEffect("Sound_Tap");
    preloadEffect("Sound_Next");
    // Made and dropped at once: what stays is each file's definition and its texture in the caches.
    for (const char* particles : kWarmedParticles) eng::ParticleSystem::create(particles);
}

std::string GSUtil::interfaceSheetPlist() const {
    return settings().getChinaFlg() ? "UI_ch_UISheet.plist" : "UI_UISheet.plist";
}

void GSUtil::saveGameData() {
    // Lives until the end of the function. Game-data setters called by the routes below only mark
    // the file as changed, and the batch writes it at most once when it ends.
    GameSettings::WriteBatch batch;
    using Route = ScreenRoutes::Route;
    ScreenRoutes::call(Route::SaveHuntField);
    ScreenRoutes::call(Route::SaveSecretGround);
    // Comes after the hunt routes, because values placed with setHouchiNamakoType stay in memory
    // until a save like this one. It writes at once despite the batch; a setter that runs later
    // marks the file again for the batch's end.
    settings().saveGameSettings();
    ScreenRoutes::call(Route::SaveEncyclopedia);
    ScreenRoutes::call(Route::SaveAffectionPanel);
}

void GSUtil::exitGame() {
    // The reminders have to be handed to the host before the director is told to end.
    setNotification();
    endAction();
}

void GSUtil::showExitAD() {
    if (settings().isAmazon()) {
        exitGame();
    } else {
        // On this path neither the reminders nor the end of the director are triggered here; both
        // come with a call to exitGame.
        UtilCom::showExitAD();
    }
}

void GSUtil::endAction() {
    eng::Director::getInstance().end();
}
