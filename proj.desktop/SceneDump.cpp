/*
 * Builds a JSON snapshot of the live scene tree and saves it. sceneStack makes one entry for each
 * scene on the director's stack and hands its content to node, which calls itself for the children
 * of visible nodes. Nothing is kept between calls, so the result shows the tree as it stood during
 * the call.
 */
#include "SceneDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "NodeGeometry.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/MenuItem.h"

namespace {

// Points to a hundredth, so that the file reads as the numbers were meant.
double rounded(float value) { return std::round(static_cast<double>(value) * 100) / 100; }

std::string demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, so the pointer must release it with free, not
    // delete.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? name.get() : mangled;
}

const eng::Scene* contentScene(const eng::Scene* scene) {
    // A transition without an incoming scene falls through and is dumped as itself.
    if (auto transition = dynamic_cast<const eng::TransitionScene*>(scene)) {
        if (transition->getInScene()) return transition->getInScene();
    }
    return scene;
}

}  // namespace

// Dereferencing gives typeid the dynamic type; a null node would throw std::bad_typeid.
std::string SceneDump::className(const eng::Node* node) { return demangle(typeid(*node).name()); }

nlohmann::json SceneDump::sceneStack() {
    nlohmann::json scenes = nlohmann::json::array();
    for (const eng::RefPtr<eng::Scene>& scene : eng::Director::getInstance().getSceneStack()) {
        const eng::Scene* content = contentScene(scene.get());
        // "scene" keeps the class of the stack entry, so a running transition stays visible there,
        // while "layer" and "nodes" describe the scene it brings in.
        nlohmann::json entry = {
            {"scene", className(scene.get())},
            {"layer", content->getChildrenCount() > 0 ? className(content->getChildren().front()) : ""},
            {"nodes", node(content)},
        };
        scenes.push_back(std::move(entry));
    }
    eng::Scene* running = eng::Director::getInstance().getRunningScene();
    return {{"running", running ? className(running) : ""}, {"scenes", std::move(scenes)}};
}

nlohmann::json SceneDump::node(const eng::Node* node) {
    eng::Rect bounds = NodeGeometry::windowBounds(node);
    // Zero in anchor-relative space is the anchor point itself. An untransformed 100 by 50 node
    // anchored at its middle has bounds from (0, 0) but position (50, 25).
    eng::Vec2 anchor = node->convertToWorldSpaceAR(eng::Vec2());
    nlohmann::json entry = {
        {"class", className(node)},
        {"name", node->getName()},
        {"tag", node->getTag()},
        {"shown", node->getShownName()},
        {"position", {rounded(anchor.x), rounded(anchor.y)}},
        {"size", {rounded(bounds.size.width), rounded(bounds.size.height)}},
        {"bounds", {rounded(bounds.origin.x), rounded(bounds.origin.y), rounded(bounds.size.width),
                    rounded(bounds.size.height)}},
        {"opacity", node->getDisplayedOpacity()},
        {"visible", node->isVisible()},
    };
    if (auto item = dynamic_cast<const eng::MenuItem*>(node)) entry["enabled"] = item->isEnabled();
    // A visible leaf gets an empty "children" array and a hidden node has no such key, so a reader
    // can tell them apart.
    if (node->isVisible()) {
        nlohmann::json children = nlohmann::json::array();
        // The parameter hides the method of the same name, hence the qualified call.
        for (const eng::RefPtr<eng::Node>& child : node->getChildren()) children.push_back(SceneDump::node(child));
        entry["children"] = std::move(children);
    }
    return entry;
}

bool SceneDump::write(const nlohmann::json& dump, const std::string& path) {
    // The replace handler turns invalid UTF-8 in names into a replacement character; the default
    // handler would throw.
    std::string text = dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!eng::FileUtils::getInstance().writeFileAtomically(path, text)) {
        eng::log("dump: cannot write %s", path.c_str());
        return false;
    }
    return true;
}
