/*
 * Checks the window geometry of nodes and the JSON dump of the scene stack. The fixture starts a
 * scene with one layer on a newly reset director; each test adds nodes, runs one frame with step,
 * and then reads positions or the dump. The expected entries are found by child index, so the
 * order in which nodes are added matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "NodeGeometry.h"
#include "SceneDump.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace {

// A node that shows a name, as a sprite shows its picture.
class ShownNode : public eng::Node {
public:
    // The anchor is set to the middle, so the position of the node is also the centre of its
    // bounds, which the expected numbers below rely on.
    static eng::RefPtr<ShownNode> create(const std::string& shown, eng::Size size) {
        eng::RefPtr<ShownNode> node(new ShownNode);
        node->_shown = shown;
        node->setContentSize(size);
        node->setAnchorPoint({0.5f, 0.5f});
        return node;
    }
    std::string getShownName() const override { return _shown; }

private:
    std::string _shown;
};

// A class of its own lets the dump be checked for the real class of the layer, as opposed to
// eng::Layer.
class ProbeLayer : public eng::Layer {};

class SceneDumpTest : public testing::Test {
protected:
    // The director is shared by the whole process, so it is reset first to keep scenes of other
    // tests out of the stack.
    void SetUp() override {
        eng::Director::reset();
        eng::Director::getInstance().setMainThread();
        scene = eng::Scene::create();
        layer = eng::RefPtr<ProbeLayer>(new ProbeLayer);
        scene->addChild(layer);
        eng::Director::getInstance().runWithScene(scene);
    }
    void TearDown() override { eng::Director::reset(); }
    void step() { eng::Director::getInstance().mainLoop(1.0f / 60); }

    eng::RefPtr<eng::Scene> scene;
    eng::RefPtr<ProbeLayer> layer;
};

}  // namespace

TEST_F(SceneDumpTest, WindowBoundsFollowTheParentsTransform) {
    auto parent = eng::Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    auto shown = ShownNode::create("btn.png", {20, 10});
    shown->setPosition(10, 20);
    parent->addChild(shown);
    layer->addChild(parent);
    step();

    // The parent scales the child's position by 2 and then adds its own: 100 + 2 * 10 = 120 and 50
    // + 2 * 20 = 90. The size of 20 by 10 becomes 40 by 20, so the lower left corner is at 120 -
    // 20 = 100 and 90 - 10 = 80.
    eng::Vec2 center = NodeGeometry::windowCenter(shown);
    EXPECT_FLOAT_EQ(center.x, 120);
    EXPECT_FLOAT_EQ(center.y, 90);
    eng::Rect bounds = NodeGeometry::windowBounds(shown);
    EXPECT_FLOAT_EQ(bounds.origin.x, 100);
    EXPECT_FLOAT_EQ(bounds.origin.y, 80);
    EXPECT_FLOAT_EQ(bounds.size.width, 40);
    EXPECT_FLOAT_EQ(bounds.size.height, 20);
}

TEST_F(SceneDumpTest, DumpsTheSceneStackWithLayerClassesAndVisibleTrees) {
    auto label = ShownNode::create("なまこ図鑑", {60, 20});
    label->setPosition(160, 240);
    label->setName("title");
    label->setTag(7);
    label->setOpacity(128);
    layer->addChild(label);
    auto hidden = ShownNode::create("hidden.png", {5, 5});
    hidden->setVisible(false);
    // The child is visible itself; it is there to show that a hidden parent keeps its whole
    // subtree out of the dump.
    hidden->addChild(ShownNode::create("child-of-hidden.png", {1, 1}));
    layer->addChild(hidden);
    auto menu = eng::Menu::create();
    auto item = eng::MenuItem::create();
    item->setEnabled(false);
    menu->addChild(item);
    layer->addChild(menu);
    step();

    nlohmann::json dump = SceneDump::sceneStack();
    ASSERT_EQ(dump["scenes"].size(), 1u);
    const nlohmann::json& top = dump["scenes"][0];
    EXPECT_EQ(top["scene"], "eng::Scene");
    EXPECT_EQ(top["layer"], "(anonymous namespace)::ProbeLayer");
    // The nodes entry describes the scene itself, so the layer is its first child.
    const nlohmann::json& layerEntry = top["nodes"]["children"][0];
    ASSERT_EQ(layerEntry["children"].size(), 3u);

    const nlohmann::json& labelEntry = layerEntry["children"][0];
    EXPECT_EQ(labelEntry["shown"], "なまこ図鑑");
    EXPECT_EQ(labelEntry["name"], "title");
    EXPECT_EQ(labelEntry["tag"], 7);
    EXPECT_EQ(labelEntry["opacity"], 128);
    EXPECT_EQ(labelEntry["visible"], true);
    EXPECT_EQ(labelEntry["position"], nlohmann::json({160.0, 240.0}));
    EXPECT_EQ(labelEntry["size"], nlohmann::json({60.0, 20.0}));
    // Bounds are given as x, y, width and height from the lower left corner: 160 - 30 = 130 and
    // 240 - 10 = 230.
    EXPECT_EQ(labelEntry["bounds"], nlohmann::json({130.0, 230.0, 60.0, 20.0}));
    // A plain node has no enabled entry at all, unlike the menu item checked below.
    EXPECT_FALSE(labelEntry.contains("enabled"));

    const nlohmann::json& hiddenEntry = layerEntry["children"][1];
    // The hidden node is still listed, marked as not visible, but without children.
    EXPECT_EQ(hiddenEntry["visible"], false);
    EXPECT_FALSE(hiddenEntry.contains("children"));

    // The menu was added third, and the item is its only child.
    const nlohmann::json& itemEntry = layerEntry["children"][2]["children"][0];
    EXPECT_EQ(itemEntry["class"], "eng::MenuItem");
    EXPECT_EQ(itemEntry["enabled"], false);
}

TEST_F(SceneDumpTest, PushedScenesAreListedBottomFirst) {
    auto cover = eng::Scene::create();
    cover->addChild(eng::Layer::create());
    // Pushing keeps the first scene underneath, so the dump has two entries, and the running scene
    // comes last.
    eng::Director::getInstance().pushScene(cover);
    step();

    nlohmann::json dump = SceneDump::sceneStack();
    ASSERT_EQ(dump["scenes"].size(), 2u);
    EXPECT_EQ(dump["scenes"][0]["layer"], "(anonymous namespace)::ProbeLayer");
    EXPECT_EQ(dump["scenes"][1]["layer"], "eng::Layer");

    std::string path = (std::filesystem::temp_directory_path() / "scene-dump-test.json").string();
    ASSERT_TRUE(SceneDump::write(dump, path));
    std::ifstream in(path);
    // Parsing the file and comparing it with the whole dump shows that nothing is lost in writing.
    EXPECT_EQ(nlohmann::json::parse(in), dump);
    std::filesystem::remove(path);
}
