#pragma once

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

// Where a node lies in the window, as a player sees it.
class NodeGeometry {
public:
    // The node's content rectangle in window coordinates (design points, origin bottom left).
    static eng::Rect windowBounds(const eng::Node* node);
    // The centre of those bounds, where a finger would tap it.
    static eng::Vec2 windowCenter(const eng::Node* node);
};
