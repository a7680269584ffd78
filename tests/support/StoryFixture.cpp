/*
 * Puts a story on the director's stage over the generated asset pack, then drives it through the
 * harness and inspects what it shows and plays. SetUp redirects the writable folder before the
 * settings and shared data are set up again, and TearDown resets the director, so each test starts
 * its own stage. Lookups go by the picture a node shows, taps turn the found node into window
 * coordinates, and sound checks read the calls recorded by the environment's audio engine.
 */
#include "StoryFixture.h"

#include <algorithm>
#include <filesystem>

#include "GeneratedPack.h"
#include "core/GSUtil.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionScene.h"

GameTestEnvironment::Options StoryFixture::options() {
    GameTestEnvironment::Options o;
    o.useGeneratedResources = true;
    return o;
}

void StoryFixture::SetUp() {
    // A fatal failure here leaves SetUp at once, and googletest then skips the test body, though
    // TearDown still runs.
    ASSERT_TRUE(generatedPackHolds({"GameBack110.png"}));
    // The environment's folder holds the settings and save files the tests read back.
    eng::FileUtils::getInstance().setWritablePath(env.writableDir());
    // The old settings object goes only after the folder has changed, and dataInit comes last so
    // that it works with neither the old folder nor the old settings.
    eng::UserDefault::destroyInstance();
    GSUtil::sharedGSUtil()->dataInit();
}

void StoryFixture::TearDown() { eng::Director::reset(); }

StoryLayer* StoryFixture::startStory(int type) {
    harness.runWithScene(StoryLayer::scene(type));
    step(1);
    return StoryLayer::sharedScene();
}

StoryLayer* StoryFixture::pushEndingOverTwoScenes() {
    eng::RefPtr<eng::Scene> base = eng::Scene::create();
    // The flag turns true here and false when the layer is destroyed. The local scene references
    // end on return, so from then on they no longer keep the watched layers alive.
    base->addChild(eng::makeRef<WatchedLayer>(&baseAlive));
    harness.runWithScene(base);
    eng::RefPtr<eng::Scene> opener = eng::Scene::create();
    opener->addChild(eng::makeRef<WatchedLayer>(&openerAlive));
    eng::Director::getInstance().pushScene(opener);
    step(1);
    eng::Director::getInstance().pushScene(eng::TransitionFade::create(0.5f, StoryLayer::scene(3)));
    // Runs 0.05 s past the 0.5 s fade, about three frames, so that the ending is looked at after
    // its entrance.
    advance(0.55f);
    return StoryLayer::sharedScene();
}

void StoryFixture::tapSkip() {
    eng::Node* skip = visibleShowing("PyAllSkip100");
    // A failed assertion leaves only this helper; the calling test goes on unless it checks for
    // the failure itself.
    ASSERT_NE(skip, nullptr) << "no skip control";
    tap(windowCenter(skip));
}

eng::Node* StoryFixture::showing(const std::string& name) const {
    return harness.findNode([&](eng::Node* node) { return node->getShownName() == name; });
}

std::vector<std::string> StoryFixture::audioFiles(const std::string& operation) const {
    std::vector<std::string> files;
    // The cast is needed because audio() is not callable on a const environment; the recorded
    // calls are only read.
    for (const auto& call : const_cast<GameTestEnvironment&>(env).audio().callsOf(operation)) {
        std::string file = call.file;
        // Cuts the four characters of the ending, so "a.ogg" becomes "a"; a name with another
        // ending stays whole.
        if (file.ends_with(".ogg")) file.resize(file.size() - 4);
        files.push_back(file);
    }
    return files;
}

std::vector<std::string> StoryFixture::effectsPlayed() const { return audioFiles("playEffect"); }

size_t StoryFixture::effectCount(const std::string& name) const {
    std::vector<std::string> names = effectsPlayed();
    // Counts exact matches among the shortened names, so name must be given without ".ogg".
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
}

eng::Node* StoryFixture::runningLayer() const {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    // During a transition the running scene is the transition itself, so the search moves on to
    // the incoming scene. No scene, or one without children, gives null.
    if (auto* transition = dynamic_cast<eng::TransitionScene*>(scene)) scene = transition->getInScene();
    if (!scene || scene->getChildrenCount() == 0) return nullptr;
    return scene->getChildren().front().get();
}

eng::Rect StoryFixture::windowRect(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(0, 0));
    eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
    // An axis may be flipped on the way to the window, so the smaller coordinates become the
    // origin: corners (10, 300) and (60, 280) give origin (10, 280) and size 50 × 20.
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

eng::Vec2 StoryFixture::windowCenter(const eng::Node* node) {
    eng::Rect r = windowRect(node);
    return eng::Vec2(r.getMidX(), r.getMidY());
}

void StoryFixture::screenshot(const std::string& name) const {
    std::filesystem::create_directories(STORY_SCREENSHOT_DIR);
    const std::string path = std::string(STORY_SCREENSHOT_DIR) + "/" + name + ".png";
    eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create();
    target->drawRunningScene();
    ASSERT_TRUE(target->saveToFileAtPath(path, eng::ImageFormat::PNG)) << path;
}
