/*
 * Gives the scene tests a common base that starts and ends each test with a reset director and
 * advances it by fixed frames. It also has a helper that puts a layer on stage and a node that
 * writes its lifecycle calls into a journal owned by the test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

// A fresh director for each case, stepped exactly 1/60 s per frame.
class SceneTest : public testing::Test {
protected:
    void SetUp() override {
        eng::Director::reset();
        // Makes the test's thread the main one, so that runOnMainLoop called from a test body runs
        // at once and is not queued.
        eng::Director::getInstance().setMainThread();
    }
    void TearDown() override { eng::Director::reset(); }

    static constexpr float kFrame = 1.0f / 60;
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng::Director::getInstance().mainLoop(kFrame);
    }
    static unsigned frame() { return eng::Director::getInstance().getTotalFrames(); }
    // A running scene with one layer; returns the layer.
    static eng::Layer* runSceneWithLayer() {
        auto scene = eng::Scene::create();
        auto layer = eng::Layer::create();
        scene->addChild(layer);
        eng::Director::getInstance().runWithScene(scene);
        return layer;
    }
};

// Records lifecycle calls of named nodes into a shared journal.
class JournalNode : public eng::Node {
public:
    // The journal is not owned and must outlive the node, which still writes to it during cleanup.
    JournalNode(std::string name, std::vector<std::string>* journal) : _journal(journal) { setName(name); }
    void onEnter() override {
        // Each override notes the call before handing on to Node, which passes it to the children,
        // so a parent's entry stands before its children's.
        note("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Node::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Node::cleanup();
    }

private:
    void note(const char* what) { _journal->push_back(getName() + "." + what); }
    std::vector<std::string>* _journal;
};
