#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameTestEnvironment.h"
#include "engine/platform/headless/HeadlessHarness.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "zukan/ZukanLayer.h"
#include "zukan/ZukanOpener.h"
#include "zukan/ZukanSwipeLayer.h"

// A screen that opens the encyclopedia: with a reward counter it stands for the home screen,
// without one for the hunt screen. It counts how it was told that the encyclopedia closed.
class TestOpener : public eng::Layer, public ZukanOpener {
public:
    static eng::RefPtr<TestOpener> create(bool withCounter);

    eng::LabelBMFont* getZukanHoubiLabel() override { return houbiLabel.get(); }
    eng::Node* getZukanPointLabel() override { return pointLabel.get(); }
    void setZukanPresentFlg(bool given) override { presentFlg = given; }
    bool getZukanPresentFlg() const override { return presentFlg; }
    void zukanCloseTapped() override { ++closes; }
    void zukanTutorialCloseTapped() override { ++tutorialCloses; }

    eng::RefPtr<eng::LabelBMFont> houbiLabel;
    eng::RefPtr<eng::Sprite> pointLabel;
    bool presentFlg = false;
    int closes = 0;
    int tutorialCloses = 0;
};

// The generated asset pack, fresh stores and singletons, the headless director stepping 1/60 s
// frames, the interface sheet loaded and a running scene to put the opening screens on. The
// tutorial counts as done and the door as open unless a test says otherwise.
class ZukanFixture : public ::testing::Test {
protected:
    static GameTestEnvironment::Options packOptions();
    void SetUp() override;
    void TearDown() override;

    void step(int frames = 1) { harness.step(frames); }
    // Writes the caught-count save file with only these entries: namako number → stored text.
    void writeCounts(const std::map<int, std::string>& counts);
    void writeCounts(const std::map<int, int>& counts);
    // An opening screen on the running scene.
    TestOpener* addOpener(bool withCounter);
    // The pager inside a scene node on the screen, as the opening screens add it; one frame run.
    ZukanSwipeLayer* open(eng::Node* screen);
    // The page shown (the one whose left edge is at the window's left edge).
    ZukanLayer* shownPage() const;
    // Lets a present's lights arrive, closes the voice event it may have opened and lets the
    // selection move on.
    void finishPresent();
    // Taps the centre of a node.
    void tapNode(const eng::Node* node);
    // The slot buttons of a page, in slot order.
    static std::vector<eng::Node*> slotButtons(const ZukanLayer* page);
    static eng::Node* buttonTagged(const ZukanLayer* page, int tag);
    // Shown names of the page's visible nodes that carry that name prefix.
    static std::vector<std::string> shownNames(const eng::Node* root, const std::string& prefix);
    static std::vector<eng::Node*> nodesShowing(const eng::Node* root, const std::string& name);
    size_t effectsPlayed(const std::string& name) const;

    GameTestEnvironment env{packOptions()};
    eng::HeadlessHarness harness;  // after the environment, which resets the director
    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<ZukanSwipeLayer> pager;
};
