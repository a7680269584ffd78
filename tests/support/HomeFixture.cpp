/*
 * Opens the game's room on the generated pack and drives it by taps and frame steps. Tests first
 * prepare settings, caught counts or random draws, then call openHome, and from there
 * openDoorAndReadFirstLine followed by readSecondLine. The waiting helpers look the room up again
 * through home() on each check instead of keeping a pointer.
 */
#include "HomeFixture.h"

#include <cstdlib>
#include <filesystem>

#include "SequenceRandomSource.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/ZukanDM.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"

namespace {

GameTestEnvironment::Options packOptions(eng::LanguageType language) {
    GameTestEnvironment::Options options;
    options.language = language;
    options.useGeneratedResources = true;
    return options;
}

}  // namespace

HomeFixture::HomeFixture(eng::LanguageType language) : env(packOptions(language)) {}

void HomeFixture::SetUp() {
    const char* pack = std::getenv("NAMAKO_RESOURCES");
    ASSERT_TRUE(pack && std::filesystem::exists(std::string(pack) + "/GameBack200.png"))
        << "the asset pack has not been generated into " << (pack ? pack : "(unset)");
    // env is constructed after harness and resets the director, so the design area and content
    // scale have to be set again here.
    restartDirector();
    GSUtil::sharedGSUtil()->dataInit();
}

void HomeFixture::restartDirector() {
    eng::Director::reset();
    eng::Director& director = eng::Director::getInstance();
    director.setDesignResolutionSize({320, 480});
    director.setContentScaleFactor(2);
}

void HomeFixture::TearDown() { eng::Director::reset(); }

void HomeFixture::returningPlayer(int love, int points) {
    GameSettings* settings = GameSettings::sharedSettings();
    settings->setTutorialFlg(true);
    settings->setLoveValue(love);
    settings->setHoubiPoint(points);
}

void HomeFixture::writeCaught(const std::map<int, std::string>& counts) {
    eng::RefPtr<ZukanDM> zukan = ZukanDM::create();
    // Entries for ids not named in counts stay as create() left them. An id of 3 is stored under
    // "ZukanID_3", and its text may be one that is no number.
    for (const auto& [id, text] : counts) zukan->getDicItem()["ZukanID_" + std::to_string(id)] = eng::Value(text);
    ASSERT_TRUE(zukan->writeSaveFile());
}

void HomeFixture::useDraws(const std::vector<uint32_t>& raws) {
    // Replaces the seeded source the environment installed; the environment's destructor removes
    // this one.
    GSUtil::setRandomSource(std::make_unique<SequenceRandomSource>(raws));
}

HomeLayer* HomeFixture::openHome() {
    harness.runWithScene(HomeLayer::scene());
    harness.step();
    return home();
}

void HomeFixture::tapNode(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    harness.tap(node->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f)));
}

bool HomeFixture::stepUntil(const std::function<bool()>& done, float seconds) {
    // The condition is tested before each frame and once more after the last, so a change made by
    // the last frame still counts. 30 s allow 1800 frames, and 0 s test once without stepping.
    for (int frame = 0; frame < int(seconds * 60); ++frame) {
        if (done()) return true;
        harness.step();
    }
    return done();
}

void HomeFixture::openDoorAndReadFirstLine() {
    tapRoom();
    ASSERT_TRUE(stepUntil([this] { return home()->getSerifuNo2Flg(); }, 30)) << "the first line never ended";
}

void HomeFixture::readSecondLine() {
    // Needs the first line to be finished, so openDoorAndReadFirstLine comes before it.
    tapRoom();
    ASSERT_TRUE(stepUntil([this] { return home()->getPresentBtn()->isVisible(); }, 30)) << "no buttons";
    harness.advance(0.2f);
}

std::vector<std::string> HomeFixture::playedEffects() {
    std::vector<std::string> files;
    for (const auto& call : env.audio().callsOf("playEffect")) files.push_back(call.file);
    return files;
}

eng::Scene* HomeFixture::shownScene() {
    eng::Scene* running = eng::Director::getInstance().getRunningScene();
    // With no running scene the cast gives null as well, and null is returned.
    if (auto* transition = dynamic_cast<eng::TransitionScene*>(running)) return transition->getInScene();
    return running;
}
