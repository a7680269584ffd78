/*
 * Searches the running scene depth first for a node showing a given name, and turns a node's
 * content rectangle into window points for tapping.
 */
#include "NodeFinder.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

eng::Node* findIn(eng::Node* node, const std::string& shownName) {
    // A hidden node ends the search of its whole branch.
    if (!node->isVisible()) return nullptr;
    // A parent is tested before its children, so it wins when both show the name.
    if (node->getShownName() == shownName && node->isVisibleOnStage()) return node;
    for (eng::Node* child : node->getChildren()) {
        if (eng::Node* found = findIn(child, shownName)) return found;
    }
    return nullptr;
}

}  // namespace

eng::Node* NodeFinder::findShown(const std::string& shownName) {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    return scene ? findIn(scene, shownName) : nullptr;
}

eng::Rect NodeFinder::windowBounds(const eng::Node* node) {
    eng::Rect content(eng::Vec2(), node->getContentSize());
    return node->getNodeToWorldTransform().applyToRect(content);
}

eng::Vec2 NodeFinder::windowCenter(const eng::Node* node) {
    eng::Rect bounds = windowBounds(node);
    return {bounds.getMidX(), bounds.getMidY()};
}
