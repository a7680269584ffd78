/*
 * Checks how TouchInput turns surface pixels into design points and hands fingers to the engine's
 * dispatcher. Two coordinate systems meet here: toViewPoint counts y down from the top, while the
 * handler records window coordinates, which count y up from the bottom. The fixture resets the
 * Director and then registers the recording handler with its dispatcher.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchInput.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/scene/TouchHandler.h"

using eng::Director;
using eng::Vec2;

namespace {

class RecordingHandler : public eng::TouchHandler {
public:
    // Answers true to claim the touch, so that its later phases come here too.
    bool onTouchBegan(eng::Touch* t) override { return record("began", t), true; }
    void onTouchMoved(eng::Touch* t) override { record("moved", t); }
    void onTouchEnded(eng::Touch* t) override { record("ended", t); }
    void onTouchCancelled(eng::Touch* t) override { record("cancelled", t); }

    struct Event {
        std::string phase;
        int id;
        Vec2 location;  // window coordinates
    };
    std::vector<Event> events;

private:
    void record(const char* phase, eng::Touch* t) { events.push_back({phase, t->getId(), t->getLocation()}); }
};

class TouchInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::reset();
        Director::getInstance().getTouchDispatcher().addTargetedDelegate(&handler, 0, true);
    }
    // The handler dies with the fixture while the Director lives on, so its address must not stay
    // in the dispatcher.
    void TearDown() override { Director::getInstance().getTouchDispatcher().removeDelegate(&handler); }

    RecordingHandler handler;
    TouchInput input;
};

struct SurfaceCase {
    const char* name;
    int width, height;
    Vec2 pixel;
    Vec2 expectedViewPoint;
};

// The 320 x 480 design area is scaled to fit and centred: bars left and right or above and below.
const SurfaceCase surfaceCases[] = {
    {"exact double size, centre", 640, 960, {320, 480}, {160, 240}},
    {"exact double size, corner", 640, 960, {640, 960}, {320, 480}},
    {"taller surface: bars above and below", 1080, 1920, {540, 150}, {160, 0}},
    {"taller surface: bottom edge", 1080, 1920, {1080, 1770}, {320, 480}},
    {"wider surface: bars left and right", 1200, 960, {280, 0}, {0, 0}},
    {"wider surface: inside the bar", 1200, 960, {140, 480}, {-70, 240}},
};

// The scale is the smaller of the two ratios. For 1080 x 1920 it is min(3.375, 4) = 3.375: the
// area is 1620 high and the bars are 150 each, so pixel 1770 becomes 1620 / 3.375 = 480. For 1200
// x 960 the scale is 2 and the side bars are 280; a point inside a bar is not clamped: (140 - 280)
// / 2 = -70.
TEST_F(TouchInputTest, SurfacePixelsBecomeDesignPointsOfTheFittedArea) {
    for (const auto& c : surfaceCases) {
        input.setSurfaceSize(c.width, c.height);
        const Vec2 p = input.toViewPoint(c.pixel.x, c.pixel.y);
        EXPECT_FLOAT_EQ(p.x, c.expectedViewPoint.x) << c.name;
        EXPECT_FLOAT_EQ(p.y, c.expectedViewPoint.y) << c.name;
    }
}

TEST_F(TouchInputTest, AFingerReachesTheDispatcherInWindowCoordinatesUntilItEnds) {
    input.setSurfaceSize(640, 960);
    input.began(3, 100, 200);
    input.moved(3, 120, 260);
    input.ended(3, 140, 300);
    input.moved(3, 0, 0);  // after the end: unknown finger

    ASSERT_EQ(handler.events.size(), 3u);
    EXPECT_EQ(handler.events[0].phase, "began");
    EXPECT_EQ(handler.events[0].id, 3);
    // The scale is 2, and y is turned over: 100 / 2 = 50 and 480 - 200 / 2 = 380.
    EXPECT_EQ(handler.events[0].location, Vec2(50, 380));
    EXPECT_EQ(handler.events[1].phase, "moved");
    EXPECT_EQ(handler.events[1].location, Vec2(60, 350));
    EXPECT_EQ(handler.events[2].phase, "ended");
    EXPECT_EQ(handler.events[2].location, Vec2(70, 330));
}

TEST_F(TouchInputTest, ACancelledFingerIsForgotten) {
    input.setSurfaceSize(640, 960);
    input.began(1, 10, 10);
    input.cancelled(1, 20, 20);
    input.ended(1, 30, 30);

    // The late end adds no third event.
    ASSERT_EQ(handler.events.size(), 2u);
    EXPECT_EQ(handler.events[1].phase, "cancelled");
}

TEST_F(TouchInputTest, TouchesBeforeTheSurfaceSizeIsKnownAreDroppedWithALogLine) {
    eng::LogCapture log;
    // A size of 0 x 0 is refused with its own log line, so the input still has no size when the
    // finger lands.
    input.setSurfaceSize(0, 0);
    input.began(1, 10, 10);
    EXPECT_TRUE(handler.events.empty());
    EXPECT_TRUE(log.contains("touch before the surface size is known"));
    EXPECT_TRUE(log.contains("ignoring surface size 0 x 0"));
}

}  // namespace
