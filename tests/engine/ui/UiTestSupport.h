/*
 * Gives interface tests a running scene whose time moves only when the test steps it. SetUp resets
 * the director, runs a new scene and plays one frame; a test then adds nodes, sends touches
 * through the director's dispatcher, steps frames or draws. One finger is kept between calls, so a
 * move or an end needs a touchBegan before it.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

namespace uitest {

// A plain node that draws its content rectangle in one colour (a stand-in for a picture).
class Box : public eng::Node {
public:
    static eng::RefPtr<Box> create(float width, float height, eng::Color4B color = {}) {
        eng::RefPtr<Box> box = eng::makeRef<Box>();
        box->setContentSize(eng::Size(width, height));
        box->_color = color;
        return box;
    }
    void draw(eng::Renderer& renderer, const eng::AffineTransform& transform) override {
        renderer.drawSolidRect(transform.applyToRect(eng::Rect(eng::Vec2(), getContentSize())), _color);
    }

private:
    eng::Color4B _color;
};

// A fresh director with one running scene; frames of 1/60 s; one finger at window points.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        scene = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene);
        step();
    }
    void TearDown() override {
        finger.reset();
        scene.reset();
        eng::Director::reset();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::getInstance().mainLoop(1.0f / 60);
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20,
    // where a bare cast would run 19.
    void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }

    static eng::Vec2 toView(eng::Vec2 window) { return eng::Director::getInstance().convertToUI(window); }
    eng::TouchDispatcher& dispatcher() { return eng::Director::getInstance().getTouchDispatcher(); }

    void touchBegan(float x, float y) {
        finger = eng::makeRef<eng::Touch>(++lastTouchId, toView({x, y}));
        dispatcher().touchesBegan({finger.get()});
    }
    void touchMoved(float x, float y) {
        finger->moveTo(toView({x, y}));
        dispatcher().touchesMoved({finger.get()});
    }
    void touchEnded() {
        // The touch is dispatched before its reference is dropped. Afterwards the finger is null
        // until the next touchBegan.
        dispatcher().touchesEnded({finger.get()});
        finger.reset();
    }
    void touchEnded(float x, float y) {
        finger->moveTo(toView({x, y}));
        touchEnded();
    }
    void tap(float x, float y) {
        touchBegan(x, y);
        touchEnded();
    }
    // A drag in equal steps, one step per frame.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps) {
        // The finger is still down when the drag returns, so the caller ends the gesture with
        // touchEnded.
        touchBegan(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            // Each point is worked out from the start, not from the last point: 0 to 100 in 4
            // steps gives 25, 50, 75 and 100.
            eng::Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            touchMoved(p.x, p.y);
            step();
        }
    }

    eng::Renderer& render() {
        eng::Director::getInstance().drawScene(renderer);
        return renderer;
    }

    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<eng::Touch> finger;
    eng::Renderer renderer;
    int lastTouchId = 0;
};

}  // namespace uitest
