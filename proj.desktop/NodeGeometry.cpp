/*
 * Maps a node's content rectangle through its world transform and takes the midpoint of the result
 * as its centre.
 */
#include "NodeGeometry.h"

#include "engine/scene/Node.h"

eng::Rect NodeGeometry::windowBounds(const eng::Node* node) {
    eng::Rect content(eng::Vec2(), node->getContentSize());
    return node->getNodeToWorldTransform().applyToRect(content);
}

eng::Vec2 NodeGeometry::windowCenter(const eng::Node* node) {
    eng::Rect bounds = windowBounds(node);
    return {bounds.getMidX(), bounds.getMidY()};
}
