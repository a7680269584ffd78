/*
 * Drives one tab screen from outside: show puts it on stage, tapNode finds a visible node by what
 * it shows and touches its centre, and played reads back the recorded sounds. SetUp has to run
 * before the screen is built, because it sets the writable folder and then renews the settings and
 * shared data. Save data a screen should find is written beforehand with writeVoiceCollection.
 */
#include "TabsFixture.h"

#include <filesystem>

#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/VoiceZukanDM.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/scene/Director.h"

GameTestEnvironment::Options TabsFixture::packOptions() {
    GameTestEnvironment::Options options;
    options.useGeneratedResources = true;
    return options;
}

TabsFixture::TabsFixture() : env(packOptions()) {}

void TabsFixture::SetUp() {
    // Checks only that the variable is set, not what the folder holds.
    ASSERT_NE(std::getenv("NAMAKO_RESOURCES"), nullptr) << "the tests run on the generated asset pack";
    // The environment's folder holds the save files the tests read back (the harness made its own).
    eng::FileUtils::getInstance().setWritablePath(env.writableDir());
    // Comes after the folder change, so that dataInit does not meet settings held from an earlier
    // test.
    eng::UserDefault::destroyInstance();
    GSUtil::sharedGSUtil()->dataInit();
}

void TabsFixture::TearDown() { eng::Director::reset(); }

void TabsFixture::show(eng::RefPtr<eng::Scene> scene) {
    harness.runWithScene(scene.get());
    harness.step();
}

eng::Node* TabsFixture::find(const std::string& shownName) const {
    return harness.findNodeByShownName(shownName);
}

eng::Vec2 TabsFixture::centreOf(eng::Node* node) const {
    const eng::Size size = node->getContentSize();
    // The middle is taken in the node's own coordinates and then converted, so its position, scale
    // and parents all count.
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

void TabsFixture::tapNode(const std::string& shownName) {
    eng::Node* node = find(shownName);
    ASSERT_NE(node, nullptr) << "nothing visible shows " << shownName;
    harness.tap(centreOf(node));
    // One more frame lets the screen respond before the test looks at it.
    harness.step();
}

std::vector<std::string> TabsFixture::played(const std::string& operation) {
    std::vector<std::string> files;
    // Keeps call order, repeats and file endings.
    for (const auto& call : env.audio().callsOf(operation)) files.push_back(call.file);
    return files;
}

std::string TabsFixture::screenshot(const std::string& name) const {
    std::filesystem::create_directories(TABS_SCREENSHOT_DIR);
    const std::string path = std::string(TABS_SCREENSHOT_DIR) + "/" + name + ".png";
    eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create();
    target->drawRunningScene();
    // A fatal assertion needs a function returning void, so this check is non-fatal and the path
    // is returned even when saving fails.
    EXPECT_TRUE(target->saveToFileAtPath(path, eng::ImageFormat::PNG));
    return path;
}

void TabsFixture::writeVoiceCollection(const std::vector<std::pair<int, int>>& entries) const {
    eng::RefPtr<VoiceZukanDM> voices = VoiceZukanDM::create();
    // The pair {3, 1} stores the text "1" under "ZukanID_3"; a later pair with the same index
    // replaces the earlier one.
    for (const auto& [index, played] : entries)
        voices->getDicItem()["ZukanID_" + std::to_string(index)] = eng::Value(std::to_string(played));
    ASSERT_TRUE(voices->writeSaveFile());
}
