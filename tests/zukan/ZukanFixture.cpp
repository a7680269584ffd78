/*
 * Builds the stage on which the encyclopedia tests run: a game environment with generated
 * resources, a running scene, an opening screen and the pager placed on it. Tests write the caught
 * counts, add an opener, open the pager and then tap, while the search helpers walk the node tree
 * to report what is visible. The pager and the scene are held here until TearDown, so tests can
 * work with plain pointers.
 */
#include "ZukanFixture.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "GeneratedPack.h"
#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/ZukanDM.h"
#include "engine/scene/Director.h"

eng::RefPtr<TestOpener> TestOpener::create(bool withCounter) {
    eng::RefPtr<TestOpener> opener = eng::makeRef<TestOpener>();
    // Without a counter both labels stay null, and the getters pass that null on; this is how the
    // pager meets a screen that has no reward counter.
    if (!withCounter) return opener;
    opener->pointLabel = eng::Sprite::createWithSpriteFrameName("img_namako_point");
    opener->pointLabel->setPosition(60, 455);
    opener->addChild(opener->pointLabel);
    opener->houbiLabel = eng::LabelBMFont::create("0", "FontWhite.fnt");
    // Anchored at its left edge, the number grows to the right and its start stays at x 115
    // however many digits it has.
    opener->houbiLabel->setAnchorPoint(eng::Vec2(0, 0.5f));
    opener->houbiLabel->setPosition(115, 455);
    opener->addChild(opener->houbiLabel);
    return opener;
}

GameTestEnvironment::Options ZukanFixture::packOptions() {
    GameTestEnvironment::Options options;
    options.useGeneratedResources = true;
    return options;
}

void ZukanFixture::SetUp() {
    // A failed check here ends SetUp early; the test body is then skipped, but TearDown still
    // runs.
    ASSERT_TRUE(generatedPackHolds({"UI_UISheet.plist"}));
    GameSettings* settings = GameSettings::sharedSettings();
    settings->setTutorialFlg(true);
    settings->setDoorOpenFlg(true);
    GSUtil::sharedGSUtil()->dataInit();
    scene = eng::Scene::create();
    harness.runWithScene(scene);
    step();
}

void ZukanFixture::TearDown() {
    // The fixture's own references go first, so nothing here keeps the nodes alive once the
    // director is reset.
    pager.reset();
    scene.reset();
    eng::Director::reset();
}

void ZukanFixture::writeCounts(const std::map<int, std::string>& counts) {
    eng::RefPtr<ZukanDM> dm = ZukanDM::create();
    // Entries already in the store are dropped, so that numbers left out of the map count as
    // undiscovered. {12, "5"} becomes ZukanID_12 with the text 5.
    dm->getDicItem().clear();
    for (const auto& [number, text] : counts) dm->getDicItem()["ZukanID_" + std::to_string(number)] = eng::Value(text);
    ASSERT_TRUE(dm->writeSaveFile());
}

void ZukanFixture::writeCounts(const std::map<int, int>& counts) {
    std::map<int, std::string> texts;
    for (const auto& [number, count] : counts) texts[number] = std::to_string(count);
    writeCounts(texts);
}

TestOpener* ZukanFixture::addOpener(bool withCounter) {
    eng::RefPtr<TestOpener> opener = TestOpener::create(withCounter);
    scene->addChild(opener);
    // The scene owns the opener, so the pointer is good only until the opener is removed from it.
    return opener.get();
}

ZukanSwipeLayer* ZukanFixture::open(eng::Node* screen) {
    pager = ZukanSwipeLayer::create();
    eng::RefPtr<eng::Scene> holder = eng::Scene::create();
    holder->addChild(pager);
    screen->addChild(holder, 70);
    step();
    return pager.get();
}

ZukanLayer* ZukanFixture::shownPage() const {
    for (int stage = 1; stage <= ZukanLayer::kStageCount; ++stage) {
        ZukanLayer* page = pager->getStagePage(stage);
        // A tolerance of half a unit accepts rounding after a scroll. While the pages are still
        // moving no left edge may be at 0, and the result is null, so let the move end before
        // using it.
        if (std::abs(page->convertToWorldSpace(eng::Vec2(0, 0)).x) < 0.5f) return page;
    }
    return nullptr;
}

void ZukanFixture::finishPresent() {
    harness.advance(1.5f);  // the last light lands after 0.8 s, the event fades in for 0.5 s
    eng::Director& director = eng::Director::getInstance();
    // Several events may be stacked; frames run after each pop before the size is read again,
    // until only the test's own scene is left.
    while (director.getSceneStack().size() > 1) {
        director.popScene();
        step(2);
    }
    harness.advance(0.5f);
}

void ZukanFixture::tapNode(const eng::Node* node) {
    const eng::Size& size = node->getContentSize();
    harness.tap(node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
}

std::vector<eng::Node*> ZukanFixture::slotButtons(const ZukanLayer* page) {
    std::vector<eng::Node*> slots;
    for (const auto& child : page->getMenuAll()->getChildren()) {
        int tag = child->getTag();
        // Arrows and the close button share this menu, so the tag decides: a discovered slot
        // carries its namako number, while placeholders share one tag and cannot be told apart by
        // it.
        if (tag == ZukanLayer::kUndiscoveredTag || (tag >= 0 && tag < ZukanLayer::kNamakoCount))
            slots.push_back(child.get());
    }
    return slots;
}

eng::Node* ZukanFixture::buttonTagged(const ZukanLayer* page, int tag) { return page->getMenuAll()->getChildByTag(tag); }

namespace {
// Visits parents before children and skips hidden branches whole, which fixes the order of the
// lists built from it. The root itself is visited even when it is hidden.
void collect(const eng::Node* node, const std::function<void(const eng::Node*)>& visit) {
    visit(node);
    for (const auto& child : node->getChildren())
        if (child->isVisible()) collect(child.get(), visit);
}
}  // namespace

std::vector<std::string> ZukanFixture::shownNames(const eng::Node* root, const std::string& prefix) {
    std::vector<std::string> names;
    collect(root, [&](const eng::Node* node) {
        const std::string name = node->getShownName();
        // Finding the prefix at position 0 means "starts with"; an empty prefix therefore accepts
        // every name that is not empty.
        if (!name.empty() && name.rfind(prefix, 0) == 0) names.push_back(name);
    });
    return names;
}

std::vector<eng::Node*> ZukanFixture::nodesShowing(const eng::Node* root, const std::string& name) {
    std::vector<eng::Node*> nodes;
    collect(root, [&](const eng::Node* node) {
        if (node->getShownName() == name) nodes.push_back(const_cast<eng::Node*>(node));
    });
    return nodes;
}

size_t ZukanFixture::effectsPlayed(const std::string& name) const {
    size_t count = 0;
    // Counts over the whole call log, so tests compare with an earlier count when they care about
    // a single action.
    for (const auto& call : const_cast<GameTestEnvironment&>(env).audio().callsOf("playEffect"))
        if (call.file == name + ".ogg") ++count;
    return count;
}
