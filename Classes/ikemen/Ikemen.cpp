/*
 * Builds a character bust from three sprites and keeps its eyes and mouth moving. The constructor
 * loads the sheet and the first animation sets, then one of the two init methods hangs the face on
 * a layer and gives it the eyes and mouth as children; the other methods use those sprites, so an
 * init call has to come first. Blinking and talking have no timer: each turn is an action sequence
 * on the sprite whose last step calls the method that queues the next turn. The set numbers are
 * the shared state, read afresh at each turn, so a new number takes hold without restarting the
 * cycle.
 */
#include "Ikemen.h"

#include <cstdio>

#include "core/GSUtil.h"
#include "engine/base/Log.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/CallFunc.h"
#include "engine/scene/actions/DelayTime.h"
#include "engine/scene/actions/FadeIn.h"
#include "engine/scene/actions/FadeOut.h"
#include "engine/scene/actions/Sequence.h"

namespace {

const char* const kCharacterSheet = "Char_CharSheet.plist";
const char* const kStandingFace = "C_001_000_001.png";
const char* const kPrologueFace = "C_000_000_002.png";
// The names without an extension are frames inside the character sheet; the .png names above are
// separate picture files.
const char* const kOpenEyes = "C_001_001_002";
const char* const kTalkingMouth = "C_001_002_004";
const char* const kClosedMouth = "C_001_002_001";
const eng::Vec2 kStandingEyes(159.5f, 404.5f);
const eng::Vec2 kStandingMouth(155.5f, 365.5f);
const eng::Vec2 kPrologueEyes(140.5f, 440);
const eng::Vec2 kPrologueMouth(157, 386);
const float kFirstBlinkDelay = 1;
const float kFadeSeconds = 1;
const int kLongestBlinkPause = 3;

std::string named(const char* pattern, int a) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, a);
    return name;
}

std::string named(const char* pattern, int a, int b) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

// Has to give the same name the animation carries in the loaded set file, since every lookup goes
// through it.
std::string eyeAnimationName(int set) { return named("frame_eye_%d", set); }
std::string mouthAnimationName(int set) { return named("frame_mouth_%d", set); }

void loadEyeSet(int set) { eng::AnimationCache::getInstance().addAnimationsWithFile(named("frame_eye_%d.plist", set)); }

void loadMouthSet(int set) {
    eng::AnimationCache::getInstance().addAnimationsWithFile(named("frame_mouth_%d.plist", set));
}

}  // namespace

eng::RefPtr<Ikemen> Ikemen::create() { return eng::RefPtr<Ikemen>(new Ikemen()); }

Ikemen::Ikemen() { initResource(); }

void Ikemen::initResource() {
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kCharacterSheet);
    loadEyeSet(_eyeAnimeNameNo);
    loadMouthSet(_mouthAnimeNameNo);
}

// --- building ----------------------------------------------------------------------------------

Ikemen* Ikemen::initIkemen(eng::Node* layer) {
    const eng::Size& window = eng::Director::getInstance().getWinSize();
    _faceSpr = eng::Sprite::create(kStandingFace);
    _faceSpr->setAnchorPoint(eng::Vec2(0.5f, 1));
    _faceSpr->setPosition(window.width * 0.5f, window.height);
    layer->addChild(_faceSpr);

    _eyeSpr = createPart(kOpenEyes, kStandingEyes);
    // The set is looked up when the delay ends, so a set chosen during that second already shapes
    // the first blink.
    _eyeSpr->runAction(eng::Sequence::create(eng::DelayTime::create(kFirstBlinkDelay),
                                             eng::CallFunc::create(this, &Ikemen::eyeAnime)));
    // A still frame for now; the mouth moves only after startMouth.
    _mouthSpr = createPart(kTalkingMouth, kStandingMouth);
    return this;
}

Ikemen* Ikemen::initPrologue(eng::Node* layer) {
    const eng::Size& window = eng::Director::getInstance().getWinSize();
    _faceSpr = eng::Sprite::create(kPrologueFace);
    _faceSpr->setAnchorPoint(eng::Vec2(0.5f, 1));
    _faceSpr->setPosition(window.width * 0.5f, window.height);
    layer->addChild(_faceSpr);

    // Both parts are created although hidden, so the expression methods have sprites to work on.
    _eyeSpr = createPart(kOpenEyes, kPrologueEyes);
    _eyeSpr->setVisible(false);
    _mouthSpr = createPart(kClosedMouth, kPrologueMouth);
    _mouthSpr->setVisible(false);
    return this;
}

// Needs _faceSpr to be set, as the part becomes its child and is placed relative to it.
eng::RefPtr<eng::Sprite> Ikemen::createPart(const std::string& frameName, const eng::Vec2& position) {
    eng::RefPtr<eng::Sprite> part = eng::Sprite::createWithSpriteFrameName(frameName);
    part->setPosition(position);
    _faceSpr->addChild(part);
    return part;
}

// --- pictures ----------------------------------------------------------------------------------

void Ikemen::setPrologueBody(int n) {
    // The pattern has two fixed zeros, so n is a single digit: 2 gives C_000_000_002.png.
    showFacePicture(named("C_000_000_00%d.png", n));
    _faceSpr->setOpacity(0);
}

void Ikemen::changeFace(int base) { showFacePicture(named("C_%03d_000_001.png", base)); }

// Both numbers are padded to three digits: base 12 and body 3 give C_012_000_003.png.
void Ikemen::changeFace(int base, int body) { showFacePicture(named("C_%03d_000_%03d.png", base, body)); }

void Ikemen::showFacePicture(const std::string& picture) {
    // A missing picture keeps the one shown (the texture cache names the file in its log).
    eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(picture);
    if (!texture) return;
    // Same size and place, so the eyes and the mouth stay where they are on the face.
    eng::Size size = _faceSpr->getContentSize();
    _faceSpr->setTexture(texture);
    _faceSpr->setTextureRect(eng::Rect(0, 0, size.width, size.height));
}

// --- expression --------------------------------------------------------------------------------

void Ikemen::changeEyeAnime(int n) {
    _eyeAnimeNameNo = n;
    // Loaded before the lookup below, which needs the set in the animation cache.
    loadEyeSet(n);
    _eyeSpr->setDisplayFrameWithAnimationName(eyeAnimationName(n), 0);
}

void Ikemen::changeEyeAnime(int n, const eng::Vec2& position) {
    changeEyeAnime(n);
    _eyeSpr->setPosition(position);
    // Ends the old blink, its pause or the initial delay; otherwise the old cycle would go on
    // beside the one started next.
    _eyeSpr->stopAllActions();
    eyeAnime();
}

void Ikemen::changeMouthAnime(int n) {
    _mouthAnimeNameNo = n;
    loadMouthSet(n);
    _mouthSpr->setDisplayFrameWithAnimationName(mouthAnimationName(n), 0);
}

// Unlike the eye version, this leaves a talking cycle running, and it carries on at the new place.
void Ikemen::changeMouthAnime(int n, const eng::Vec2& position) {
    changeMouthAnime(n);
    _mouthSpr->setPosition(position);
}

// --- cycles ------------------------------------------------------------------------------------

eng::Animation* Ikemen::cycleAnimation(const std::string& name) {
    eng::Animation* animation = eng::AnimationCache::getInstance().getAnimation(name);
    // A turn without an animation, or with one that takes no time, would be followed by the next turn
    // in the same frame, without end.
    if (!animation) {
        eng::log("Ikemen: animation '%s' is not loaded; its cycle stops", name.c_str());
        return nullptr;
    }
    if (animation->getDuration() <= 0) {
        eng::log("Ikemen: animation '%s' takes no time; its cycle stops", name.c_str());
        return nullptr;
    }
    return animation;
}

void Ikemen::eyeAnime() {
    eng::Animation* blink = cycleAnimation(eyeAnimationName(_eyeAnimeNameNo));
    if (!blink) return;
    // A pause of 0 is harmless: cycleAnimation lets through only animations that take time, so the
    // next turn still comes later.
    auto pause = static_cast<float>(GSUtil::sharedGSUtil()->getRandInt(0, kLongestBlinkPause));
    _eyeSpr->runAction(eng::Sequence::create(eng::Animate::create(blink), eng::DelayTime::create(pause),
                                             eng::CallFunc::create(this, &Ikemen::eyeAnime)));
}

void Ikemen::mouthAnime() {
    eng::Animation* talk = cycleAnimation(mouthAnimationName(_mouthAnimeNameNo));
    if (!talk) return;
    eng::RefPtr<eng::Sequence> turn =
        eng::Sequence::create(eng::Animate::create(talk), eng::CallFunc::create(this, &Ikemen::mouthAnime));
    // The tag is what lets startMouth find and stop this turn.
    turn->setTag(kMouthCycleTag);
    _mouthSpr->runAction(turn);
}

void Ikemen::startMouth() {
    // Stops by tag rather than stopping everything, so a fade running on the mouth goes on.
    _mouthSpr->stopActionByTag(kMouthCycleTag);
    eng::RefPtr<eng::CallFunc> firstTurn = eng::CallFunc::create(this, &Ikemen::mouthAnime);
    // The waiting first turn is tagged too, so a second call before it runs replaces it instead of
    // adding a second cycle.
    firstTurn->setTag(kMouthCycleTag);
    _mouthSpr->runAction(firstTurn);
}

void Ikemen::stopMouth() {
    _mouthSpr->stopAllActions();
    _mouthSpr->setDisplayFrameWithAnimationName(mouthAnimationName(_mouthAnimeNameNo), 0);
}

// --- visibility --------------------------------------------------------------------------------

void Ikemen::setOpacity() {
    _faceSpr->setOpacity(0);
    // The parts are set one by one along with the face, as in both fades.
    for (const auto& part : _faceSpr->getChildren()) part->setOpacity(0);
}

void Ikemen::fadeIn() {
    _faceSpr->runAction(eng::FadeIn::create(kFadeSeconds));
    for (const auto& part : _faceSpr->getChildren()) part->runAction(eng::FadeIn::create(kFadeSeconds));
}

void Ikemen::fadeOut() {
    _faceSpr->runAction(eng::FadeOut::create(kFadeSeconds));
    for (const auto& part : _faceSpr->getChildren()) {
        // Must come before the fade is started, or it would stop the fade as well. fadeIn does not
        // bring the cycles back; they have to be started again.
        part->stopAllActions();
        part->runAction(eng::FadeOut::create(kFadeSeconds));
    }
}

void Ikemen::dispIkemen(bool visible) { _faceSpr->setVisible(visible); }
