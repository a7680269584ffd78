/*
 * Runs screens of the game on the generated pack and lets tests find nodes by the picture they
 * show, tap them and measure them in the window. Finding, measuring and tapping build on each
 * other: tapShown takes the centre from windowCenter, which takes it from windowRect. Effects are
 * read from the environment's recording, counted from the start of the test.
 */
#include "HuntFixture.h"

#include <algorithm>
#include <filesystem>

#include "GeneratedPack.h"
#include "core/GSUtil.h"
#include "engine/base/FileUtils.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/sdl/RenderTexture.h"
#include "engine/scene/Director.h"

GameTestEnvironment::Options HuntFixture::options(eng::LanguageType language) {
    GameTestEnvironment::Options o;
    o.useGeneratedResources = true;
    o.language = language;
    return o;
}

void HuntFixture::SetUp() {
    ASSERT_TRUE(generatedPackHolds({"Namako_NamakoSheet.plist"}));
    // The environment's folder holds the save files the tests read back.
    eng::FileUtils::getInstance().setWritablePath(env.writableDir());
    // Dropped after the writable path is set, so that the next use builds a new store.
    eng::UserDefault::destroyInstance();
    GSUtil::sharedGSUtil()->dataInit();
}

void HuntFixture::TearDown() { eng::Director::reset(); }

void HuntFixture::resetDirector() {
    eng::Director::reset();
    eng::Director& director = eng::Director::getInstance();
    director.setDesignResolutionSize({320, 480});
    director.setContentScaleFactor(2);
    // The reset makes a new director, so the main thread is registered again, as the environment's
    // constructor does.
    director.setMainThread();
}

void HuntFixture::start(eng::Scene* scene) {
    harness.runWithScene(scene);
    step(2);
}

void HuntFixture::tapShown(const std::string& name) {
    eng::Node* node = visibleShowing(name);
    // This ends the helper alone; the calling test goes on unless it checks for fatal failures.
    ASSERT_NE(node, nullptr) << "nothing visible shows " << name;
    tap(windowCenter(node));
}

std::vector<eng::Node*> HuntFixture::nodesShowing(const std::string& name) const {
    std::vector<eng::Node*> found;
    for (eng::Node* node : harness.allNodes())
        if (node->getShownName() == name) found.push_back(node);
    return found;
}

std::vector<std::string> HuntFixture::effectsPlayed() const {
    std::vector<std::string> names;
    // audio() is not const while this method is; the cast is used just to read the calls.
    for (const auto& call : const_cast<GameTestEnvironment&>(env).audio().callsOf("playEffect")) {
        std::string file = call.file;
        // "a.ogg" becomes "a", while a bare ".ogg" is left as it is.
        if (file.size() > 4 && file.ends_with(".ogg")) file.resize(file.size() - 4);
        names.push_back(file);
    }
    return names;
}

size_t HuntFixture::effectCount(const std::string& name) const {
    std::vector<std::string> names = effectsPlayed();
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
}

eng::Rect HuntFixture::windowRect(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(0, 0));
    eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
    // Minimum and absolute difference keep the size positive for a mirrored node: corners (100,
    // 50) and (60, 90) give origin (60, 50) and size 40 × 40.
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

eng::Vec2 HuntFixture::windowCenter(const eng::Node* node) {
    eng::Rect r = windowRect(node);
    return eng::Vec2(r.getMidX(), r.getMidY());
}

void HuntFixture::screenshot(const std::string& name) const {
    std::filesystem::create_directories(HUNT_SCREENSHOT_DIR);
    const std::string path = std::string(HUNT_SCREENSHOT_DIR) + "/" + name + ".png";
    eng::RefPtr<eng::RenderTexture> target = eng::RenderTexture::create();
    target->drawRunningScene();
    ASSERT_TRUE(target->saveToFileAtPath(path, eng::ImageFormat::PNG)) << path;
}
