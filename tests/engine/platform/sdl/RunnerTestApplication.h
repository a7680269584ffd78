/*
 * Provides the application that the runner tests drive: a two-colour scene whose top layer records
 * touches, back keys and frames. The launch builds the scene and hands it to the director; from
 * then on the layer's update() counts frames and calls the test's hook. Tests reach the layer
 * through the application's pointer, which stays null until the launch.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/render/LayerColor.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

// A layer that records what reaches it and calls a hook on every frame with the frame number.
class RecordingLayer : public eng::Layer {
public:
    RecordingLayer() {
        // Asks for touches and back keys, which the callbacks below record.
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    bool onTouchBegan(eng::Touch* touch) override {
        began.push_back(touch->getLocation());
        // Accepts the touch, so that its moves and its end are recorded too.
        return true;
    }
    void onTouchMoved(eng::Touch* touch) override { moved.push_back(touch->getLocation()); }
    void onTouchEnded(eng::Touch* touch) override { ended.push_back(touch->getLocation()); }
    void keyBackClicked() override { ++backKeys; }
    void update(float) override {
        // Counted before the hook runs, so the hook sees 1 on the first frame.
        ++frames;
        // The hook may be unset, and calling an empty std::function throws.
        if (onFrame) onFrame(frames);
    }

    std::vector<eng::Vec2> began, moved, ended;
    int backKeys = 0;
    int frames = 0;
    std::function<void(int)> onFrame;
};

// Launches a 320 × 480 scene at content scale 2: bottom half red, top half blue, and a
// recording layer over it.
class RunnerTestApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        eng::Director& director = eng::Director::getInstance();
        director.setDesignResolutionSize(eng::Size(320, 480));
        director.setContentScaleFactor(2);
        eng::RefPtr<eng::Scene> scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create({255, 0, 0, 255}, 320, 240));
        eng::RefPtr<eng::LayerColor> top = eng::LayerColor::create({0, 0, 255, 255}, 320, 240);
        top->setPosition(0, 240);
        scene->addChild(top);
        eng::RefPtr<RecordingLayer> recorder = eng::makeRef<RecordingLayer>();
        // Without this update() is not called, so frames would stay 0 and no script would run.
        recorder->scheduleUpdate();
        scene->addChild(recorder);
        layer = recorder;
        director.runWithScene(scene);
        ++launches;
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }

    // Does not own the layer; the scene keeps it alive.
    RecordingLayer* layer = nullptr;
    int launches = 0, backgrounds = 0, foregrounds = 0;
};
