/*
 * Puts a bare scene with one layer on stage and gives tests the means to tap nodes and read back
 * effects, stored values and pictures. SetUp checks the pack first, then sets scale and language
 * before the game data and the scene are made. The effect helpers share _audioMark, a position in
 * the environment's full list of playEffect calls.
 */
#include "AffectionFixture.h"

#include <cstdlib>
#include <filesystem>

#include "GeneratedPack.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/VoiceZukanDM.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"

// Runs while the fixture is being constructed, as env is initialized from it, so it must not rely
// on SetUp.
GameTestEnvironment::Options AffectionFixture::packOptions() {
    GameTestEnvironment::Options options;
    options.useGeneratedResources = true;
    return options;
}

void AffectionFixture::SetUp() {
    ASSERT_TRUE(generatedPackHolds({"UI_UISheet.plist"}));
    // As the game runs: pictures made for twice the design area.
    eng::Director::getInstance().setContentScaleFactor(2);
    GameSettings::sharedSettings()->setChinaFlg(chinese);
    GSUtil::sharedGSUtil()->dataInit();
    scene = eng::Scene::create();
    layer = eng::Layer::create();
    scene->addChild(layer);
    harness.runWithScene(scene);
    step();
}

void AffectionFixture::TearDown() {
    // The references are given up before the reset; as members they would otherwise outlive the
    // director that ran the scene.
    layer.reset();
    scene.reset();
    eng::Director::reset();
}

void AffectionFixture::storeGameData(const std::string& key, const std::string& text) {
    GameSettings* settings = GameSettings::sharedSettings();
    settings->getGameDataDM()->getDicItem()[key] = eng::Value(text);
    settings->saveGameSettings();
}

void AffectionFixture::tapNode(const eng::Node* node) {
    ASSERT_NE(node, nullptr);
    // The centre is taken in the node's own space and then converted, so its position and its
    // parents count: a 40 × 20 node gives (20, 10) before conversion.
    const eng::Size& size = node->getContentSize();
    harness.tap(node->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f)));
}

std::vector<std::string> AffectionFixture::effects() {
    std::vector<std::string> files;
    std::vector<eng::RecordingAudioEngine::Call> calls = env.audio().callsOf("playEffect");
    // With a mark of 3 and five calls recorded, this returns the calls at indices 3 and 4.
    for (size_t i = _audioMark; i < calls.size(); ++i) files.push_back(calls[i].file);
    return files;
}

void AffectionFixture::clearAudio() { _audioMark = env.audio().callsOf("playEffect").size(); }

size_t AffectionFixture::effectCount(const std::string& file) {
    size_t n = 0;
    for (const std::string& played : effects()) n += played == file;
    return n;
}

eng::Scene* AffectionFixture::running() const { return eng::Director::getInstance().getRunningScene(); }

eng::Node* AffectionFixture::runningLayer() const {
    eng::Scene* shownScene = running();
    if (auto* transition = dynamic_cast<eng::TransitionScene*>(shownScene)) shownScene = transition->getInScene();
    if (!shownScene || shownScene->getChildrenCount() == 0) return nullptr;
    return shownScene->getChildren().front().get();
}

std::string AffectionFixture::voiceCollection(int id) const {
    eng::RefPtr<VoiceZukanDM> collection = VoiceZukanDM::create();
    auto found = collection->getDicItem().find("ZukanID_" + std::to_string(id));
    // The marker text tells a missing entry from one stored as an empty text.
    return found == collection->getDicItem().end() ? "(absent)" : found->second.asString();
}

std::string AffectionFixture::screenshot(const std::string& name) const {
    std::filesystem::create_directories(AFFECTION_SCREENSHOT_DIR);
    std::string path = std::string(AFFECTION_SCREENSHOT_DIR) + "/" + name + ".png";
    eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create();
    target->drawRunningScene();
    // A failed save is reported without ending the function, which must still return the path.
    EXPECT_TRUE(target->saveToFileAtPath(path, eng::ImageFormat::PNG)) << path;
    return path;
}
