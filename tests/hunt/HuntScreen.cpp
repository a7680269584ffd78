/*
 * Puts a hunt screen on a simulated clock and plays it through taps aimed at live sprites. The
 * settings have to be prepared before enter, because the scene is built from them. The node lists
 * are copies made at the call, so ask for them again once frames have run.
 */
#include "HuntScreen.h"

#include "core/GameSettings.h"
#include "core/WallClock.h"
#include "engine/scene/Director.h"
#include "hunt/Stone.h"

void HuntScreen::SetUp() {
    HuntFixture::SetUp();
    WallClock::simulate(kStart);
    // The day's free ticket was taken already, so that its message covers no field here.
    GameSettings::sharedSettings()->setTicketDate(WallClock::today());
}

void HuntScreen::TearDown() {
    // The fixture is torn down first, so that its teardown still runs on the simulated time.
    HuntFixture::TearDown();
    WallClock::useSystemClock();
}

void HuntScreen::returningPlayer(int stones, double secondsAway) {
    GameSettings* settings = GameSettings::sharedSettings();
    settings->setTutorialFlg(true);
    settings->setStoneCnt(stones);
    timeval left = WallClock::now();
    // The cast drops fractions: 90.7 seconds away sets the clock back by 90.
    left.tv_sec -= static_cast<time_t>(secondsAway);
    settings->setStTime(left);
}

void HuntScreen::enter() {
    start(HuntLayer::scene());
    ASSERT_NE(hunt(), nullptr);
}

std::vector<eng::Node*> HuntScreen::stones() const {
    std::vector<eng::Node*> nodes;
    for (const auto& child : hunt()->getStoneBatch()->getChildren()) nodes.push_back(child);
    return nodes;
}

std::vector<eng::Node*> HuntScreen::fieldNamako() const {
    std::vector<eng::Node*> nodes;
    for (const auto& child : hunt()->getNamakoBatch()->getChildren()) nodes.push_back(child);
    return nodes;
}

std::vector<eng::Node*> HuntScreen::flying() const {
    std::vector<eng::Node*> nodes;
    for (const auto& child : hunt()->getFlyBatch()->getChildren()) nodes.push_back(child);
    return nodes;
}

Namako* HuntScreen::recordOf(eng::Node* sprite) { return dynamic_cast<Namako*>(sprite->getUserObject()); }

bool HuntScreen::onAStone(const eng::Vec2& point) const {
    for (eng::Node* stone : stones())
        if (Stone::drawnRect(stone).containsPoint(point)) return true;
    return false;
}

int HuntScreen::catchAll(int frames) {
    int taps = 0;
    for (int frame = 0; frame < frames && !fieldNamako().empty(); ++frame) {
        eng::Node* target = nullptr;
        for (eng::Node* sprite : fieldNamako()) {
            if (!onAStone(sprite->getPosition())) {
                target = sprite;
                break;
            }
        }
        // Those left all stand on stones, where a tap would break the stone instead.
        if (!target) break;
        // While the flag is off the frame passes without a tap, so the count can be lower than the
        // frames run.
        if (recordOf(target)->getTouchFlg()) {
            tap(target->getPosition());
            ++taps;
        }
        step();
    }
    return taps;
}

void HuntScreen::breakFirstStone() {
    ASSERT_FALSE(stones().empty());
    tap(stones().front()->getPosition());
    advance(0.6f);
}
