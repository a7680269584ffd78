/*
 * Gathers the field work of catching namako: counting a catch, loading its sounds, building the
 * sprite batch and the bucket, and moving sprites about. The functions keep no state of their own;
 * they work on the nodes and maps handed to them. Flights, steps, shakes and banners are started
 * as actions and end later, so what must follow is passed in as a callback: landed for a flight,
 * done for a step or a banner. Shakes and steps carry tags by which they can be found and stopped.
 */
#include "HuntField.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/GSUtil.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "core/ZukanDM.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/Actions.h"
#include "hunt/Namako.h"

namespace {

constexpr int kMaxDelta = 100;
// The banner's text: centred under the rarity stars, at most 0.7 of the font's size.
constexpr float kBannerTextX = 114;
constexpr float kBannerTextWidth = 104;
constexpr float kBannerTextScale = 0.7f;

int drawDelta() { return GSUtil::sharedGSUtil()->getRandInt(-kMaxDelta, kMaxDelta); }

// A move along one axis from `from` that ends within [low, high]: the drawn delta, turned back
// (or drawn again when it is 0) while it leads outside, for at most `tries` tries; a move that
// still leads outside is shortened to the edge.
float fitDelta(float from, float delta, float low, float high, int tries) {
    // From 280 in 0 … 300, a delta of 60 leads to 340 and is turned to -60, which ends at 220.
    // From 50 in 0 … 80, a delta of 70 fits neither way: after an even number of tries the cut
    // below leaves +30, after an odd number -50.
    for (int i = 0; i < tries && (from + delta < low || from + delta > high); ++i) {
        // A delta of 0 leads outside only when `from` is already outside; turning it round would
        // change nothing, hence the new draw.
        delta = delta == 0 ? static_cast<float>(drawDelta()) : -delta;
    }
    // std::clamp needs its lower bound not above its upper one. When a sprite is too large for the
    // field and high falls below low, the move ends at low.
    return std::clamp(from + delta, low, std::max(low, high)) - from;
}

std::string recordText(const eng::ValueMap* record, const char* key) {
    // Callers cannot tell a missing record from a missing key: both give an empty text.
    if (!record) return "";
    auto found = record->find(key);
    return found == record->end() ? std::string() : found->second.asString();
}

}  // namespace

std::string HuntField::numbered(const char* format, int number) {
    char name[48];
    // The format must take exactly one int: "Sound_Pickup1%02d" with 3 gives "Sound_Pickup103". A
    // name over 47 characters is cut to fit the buffer.
    std::snprintf(name, sizeof name, format, number);
    return name;
}

bool HuntField::countCatch(eng::ValueMap& zukan, int kind) {
    const std::string key = ZukanDM::keyOf(kind);
    auto found = zukan.find(key);
    // What counts is whether the entry exists, not its value: a kind stored with 0 is no longer
    // new.
    const bool first = found == zukan.end();
    // Read as 64 bits and clamped before adding, so that a huge stored number cannot overflow:
    // "-5" is taken as 0 and becomes 1, while 9999 stays 9999.
    int64_t old = first ? 0 : std::strtoll(found->second.asString().c_str(), nullptr, 10);
    old = std::clamp<int64_t>(old, 0, ZukanDM::kMaxCount);
    zukan[key] = eng::Value(static_cast<int>(std::min<int64_t>(old + 1, ZukanDM::kMaxCount)));
    return first;
}

void HuntField::preloadCatchSounds() {
    GSUtil* util = GSUtil::sharedGSUtil();
    // unloadFieldSounds() repeats these two loops; a sound added to one must be added to the
    // other, or it stays loaded.
    for (int i = 0; i < kPickupSounds; ++i) util->preloadEffect(numbered("Sound_Pickup1%02d", i));
    for (int i = 0; i < kLandingSounds; ++i) util->preloadEffect(numbered("Sound_Biku1%02d", i));
}

void HuntField::unloadFieldSounds() {
    GSUtil* util = GSUtil::sharedGSUtil();
    for (int i = 0; i < kPickupSounds; ++i) util->unloadEffect(numbered("Sound_Pickup1%02d", i));
    for (int i = 0; i < kLandingSounds; ++i) util->unloadEffect(numbered("Sound_Biku1%02d", i));
    util->unloadEffect("Sound_New");
}

// A batch node draws its children from one texture, so sprites added to it must use frames of this
// sheet.
eng::RefPtr<eng::SpriteBatchNode> HuntField::addBatch(eng::Node* field) {
    eng::RefPtr<eng::SpriteBatchNode> batch = eng::SpriteBatchNode::create("Namako_NamakoSheet.png");
    field->addChild(batch, 0);
    return batch;
}

// Places two pictures at the same spot, one far behind and one at frontZ, so that whatever is
// drawn between them seems to be inside the bucket. Only the back one is returned; flyToBucket()
// takes its target height from it.
eng::RefPtr<eng::Sprite> HuntField::addBucket(eng::Node* field, const eng::Vec2& at, int frontZ) {
    eng::RefPtr<eng::Sprite> back = eng::Sprite::createWithSpriteFrameName("baketu101");
    back->setPosition(at);
    back->setScale(0.5f);
    field->addChild(back, -100);
    eng::RefPtr<eng::Sprite> front = eng::Sprite::createWithSpriteFrameName("baketu100");
    front->setPosition(at);
    front->setScale(0.5f);
    field->addChild(front, frontZ);
    return back;
}

void HuntField::burst(eng::Node* field, const eng::Vec2& at) {
    GSUtil::sharedGSUtil()->playEffect("Sound_Bomb");
    for (const char* file : {"Broken.plist", "Explosion.plist"}) {
        eng::RefPtr<eng::ParticleSystem> particles = eng::ParticleSystem::create(file);
        particles->setPositionType(eng::ParticleSystem::PositionType::Free);
        particles->setPosition(at);
        // Each particle system removes itself when it has finished, so the caller has nothing to
        // keep or clean up.
        particles->setAutoRemoveOnFinish(true);
        field->addChild(particles, 0);
    }
}

void HuntField::shake(eng::Node* field) {
    // The parent is shaken, not the field, so positions within the field stay as they are. A field
    // without a parent is not shaken.
    eng::Node* scene = field->getParent();
    if (!scene) return;
    // One shake at a time: a new one takes over from the running one, from rest, so that moves
    // of two shakes never add up to an offset that outlasts them.
    scene->stopActionByTag(kShakeTag);
    scene->setPosition(eng::Vec2(0, 0));
    GSUtil* util = GSUtil::sharedGSUtil();
    std::vector<eng::RefPtr<eng::FiniteTimeAction>> moves;
    // Each jolt aims at an absolute spot near the origin, so the offsets do not add up. Thirty
    // jolts and the return, at 0.01 s each, last about 0.31 s.
    for (int i = 0; i < 30; ++i) {
        moves.push_back(eng::MoveTo::create(
            0.01f, eng::Vec2(static_cast<float>(util->getRandInt(-5, 5)), static_cast<float>(util->getRandInt(-5, 5)))));
    }
    moves.push_back(eng::MoveTo::create(0.01f, eng::Vec2(0, 0)));
    moves.push_back(eng::CallFuncN::create([](eng::Node* shaken) { shaken->setPosition(eng::Vec2(0, 0)); }));
    eng::RefPtr<eng::Action> shaking = eng::Sequence::createWithArray(moves);
    shaking->setTag(kShakeTag);
    scene->runAction(shaking);
}

bool HuntField::hits(const eng::Node* sprite, const eng::Vec2& point) {
    const eng::Size& size = sprite->getContentSize();
    const eng::Vec2& centre = sprite->getPosition();
    // The box is 2.5 times the unscaled content size, centred on the sprite's position: a 40 by 20
    // sprite at (100, 100) is hit from (50, 75) to (150, 125). The point must be in the
    // coordinates of the sprite's parent.
    const eng::Rect hitBox(centre.x - size.width * 1.25f, centre.y - size.height * 1.25f, size.width * 2.5f,
                           size.height * 2.5f);
    return hitBox.containsPoint(point);
}

void HuntField::flyToBucket(eng::SpriteBatchNode* flyBatch, const eng::Sprite* bucketBack, const eng::Vec2& from,
                            int kind, std::function<void()> landed) {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    const float bucketY = bucketBack->getPositionY();
    // The path rises to 0.8 of the screen height, then comes down from one bucket height above the
    // target. Only the height is read from the bucket; its x is taken to be the middle of the
    // screen, so a bucket placed elsewhere would be missed.
    const std::vector<eng::Vec2> path = {
        from,
        eng::Vec2(from.x + static_cast<float>(GSUtil::sharedGSUtil()->getORInt(-25, 25)), win.height * 0.8f),
        eng::Vec2(win.width * 0.5f, bucketY + bucketBack->getContentSize().height),
        eng::Vec2(win.width * 0.5f, bucketY),
    };
    eng::RefPtr<eng::Sprite> flyer = eng::Sprite::createWithSpriteFrameName(Namako::frameName(kind));
    flyer->setPosition(from);
    flyer->setScale(Namako::kScale);
    flyBatch->addChild(flyer);

    auto squash = eng::Sequence::create(
        eng::ScaleTo::create(0.04f, 0.7f, 0.6f), eng::ScaleTo::create(0.04f, 0.5f, 0.6f),
        eng::ScaleTo::create(0.04f, 0.3f, 0.4f), eng::ScaleTo::create(0.04f, 0.4f, 0.4f),
        eng::ScaleTo::create(0.04f, 0.6f, 0.5f), eng::ScaleTo::create(0.04f, 0.6f, 0.6f));
    auto hop = eng::Spawn::create(
        eng::Sequence::create(eng::ScaleTo::create(0.08f, 0.5f, 1.0f), eng::ScaleTo::create(0.08f, 0.5f, 0.5f)),
        eng::MoveBy::create(0.08f, eng::Vec2(0, 20)));
    // The flyer leaves the hop at scale 0.5, keeps it for the first half of the flight and shrinks
    // to 0.125 in the second.
    auto flight = eng::Spawn::create(
        eng::CardinalSplineTo::create(0.6f, path, 0),
        eng::Sequence::create(eng::DelayTime::create(0.3f), eng::ScaleBy::create(0.3f, 0.25f)));
    // landed runs about 1.08 s after the start (0.08 wait, 0.24 squash, 0.16 hop, 0.6 flight),
    // just before the flyer is removed.
    flyer->runAction(eng::Sequence::create(eng::DelayTime::create(0.08f), squash, hop, flight,
                                           eng::CallFunc::create(std::move(landed)),
                                           eng::CallFuncN::create([](eng::Node* node) { node->removeFromParent(); })));
}

// One breath takes 1.4 s and the action never ends by itself, so it has to run beside other
// actions, not in a sequence before them. It changes only the scale and can therefore run together
// with wander().
eng::RefPtr<eng::Action> HuntField::breathing() {
    return eng::RepeatForever::create(eng::Sequence::create(eng::ScaleTo::create(0.7f, 0.55f, 0.5f),
                                                            eng::ScaleTo::create(0.7f, 0.5f, 0.55f)));
}

// Makes a single step; to keep a sprite moving, the caller starts the next one from done. The
// limits are worked out from `from` but the move is relative, so `from` must be where the sprite
// stands when the delay is over.
void HuntField::wander(eng::Sprite* sprite, float delay, const eng::Vec2& from, int tries,
                       std::function<void(eng::Node*)> done) {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    const eng::Size& size = sprite->getContentSize();
    // At a scale of about 0.5, a quarter of the content width is half the drawn width: a sprite 80
    // wide keeps its centre 20 from either side and so stays in view.
    const float dx = fitDelta(from.x, static_cast<float>(drawDelta()), size.width * 0.25f,
                              win.width - size.width * 0.25f, tries);
    const float dy = fitDelta(from.y, static_cast<float>(drawDelta()), Namako::kFieldBottom,
                              win.height * Namako::kFieldTopShare - size.height * 0.5f, tries);
    // The time does not depend on the distance, so short moves are slow and long ones faster.
    const float seconds = GSUtil::sharedGSUtil()->getRandFloat(5.0f, 10.0f);
    eng::RefPtr<eng::Action> step =
        eng::Sequence::create(eng::DelayTime::create(delay), eng::MoveBy::create(seconds, eng::Vec2(dx, dy)),
                              eng::CallFuncN::create(std::move(done)));
    // With its own tag the step can be stopped without ending the breathing.
    step->setTag(kWanderTag);
    sprite->runAction(step);
}

eng::RefPtr<eng::Sprite> HuntField::newKindBanner(int kind, const NamakoDMInfo& info, const NamakoDM& names) {
    const eng::ValueMap* record = info.getNamakoInfo(kind);
    // Two tables are involved: the kind's record in info gives the type number, and names holds
    // the name under that number.
    const int typeno = std::atoi(recordText(record, "typeno").c_str());
    const bool chinese = GameSettings::sharedSettings()->getChinaFlg();
    const std::string text = recordText(names.getNamakoInfo(typeno), "name") + (chinese ? " GET！" : "をGET！");

    const eng::Size win = eng::Director::getInstance().getWinSize();
    eng::RefPtr<eng::Sprite> banner = eng::Sprite::createWithSpriteFrameName("bg_shape_hunt");
    const eng::Size bannerSize = banner->getContentSize();
    banner->setAnchorPoint(eng::Vec2(0, 0.5f));
    // Anchored at its left edge, the banner waits one full width outside the screen, where
    // slideBanner() expects it.
    banner->setPosition(-bannerSize.width, win.height - bannerSize.height * 0.6f);

    eng::RefPtr<eng::Sprite> picture = eng::Sprite::createWithSpriteFrameName(Namako::frameName(kind));
    picture->setScale(0.56f);
    picture->setPosition(31, bannerSize.height * 0.5f);
    banner->addChild(picture);

    const std::string star = recordText(record, "star");
    const std::string rare = recordText(record, "rareLv");
    // "star" comes first, then "rareLv", then 1: a record with no star and a rareLv of "3" shows
    // the frame "zukan_img_Lea3".
    const int stars = !star.empty() ? std::atoi(star.c_str()) : !rare.empty() ? std::atoi(rare.c_str()) : 1;
    eng::RefPtr<eng::Sprite> rarity = eng::Sprite::createWithSpriteFrameName(numbered("zukan_img_Lea%d", stars));
    rarity->setPosition(kBannerTextX, 42.5f);
    banner->addChild(rarity);

    // The text keeps to one line under the stars, shrunk as far as a long name needs.
    eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(text, GameLanguage::gameFont());
    label->setColor(eng::Color3B{255, 0, 0});
    // At least 1, to keep the division below from dividing by zero. A text 208 wide is scaled to
    // 0.5; one 130 wide would get 0.8 and is held at 0.7.
    const float textWidth = std::max(1.0f, label->getContentSize().width);
    label->setScale(std::min(kBannerTextScale, kBannerTextWidth / textWidth));
    const float starsBottom = rarity->getPositionY() - rarity->getContentSize().height * 0.5f;
    // Halfway between the banner's lower edge and the stars, plus 1: stars 21 high end at 32,
    // which puts the text at 17.
    label->setPosition(kBannerTextX, starsBottom * 0.5f + 1);
    banner->addChild(label);
    return banner;
}

// Moves the banner by its width plus 4, so one that starts at minus its width stops 4 inside the
// screen, and the reversed move takes it out again. done runs after about 4.5 s (1 in, 2 shown, 1
// out, 0.5 pause), when the banner is out of sight but not yet removed.
void HuntField::slideBanner(eng::Sprite* banner, std::function<void()> done) {
    eng::RefPtr<eng::ActionInterval> slideIn =
        eng::EaseBackOut::create(eng::MoveBy::create(1.0f, eng::Vec2(banner->getContentSize().width + 4, 0)));
    banner->runAction(eng::Sequence::create(slideIn, eng::DelayTime::create(2.0f), slideIn->reverse(),
                                            eng::DelayTime::create(0.5f), eng::CallFunc::create(std::move(done)),
                                            eng::CallFuncN::create([](eng::Node* node) { node->removeFromParent(); })));
}
