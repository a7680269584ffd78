#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

// Finds nodes the way a player sees them: by the picture, frame or label text they show.
class NodeFinder {
public:
    // The first node, in drawing order of the running scene, that is visible on stage and shows
    // that name; nullptr when none does.
    static eng::Node* findShown(const std::string& shownName);
    // The node's bounds in window coordinates (design points, origin bottom left).
    static eng::Rect windowBounds(const eng::Node* node);
    // The centre of those bounds, where a finger would tap it.
    static eng::Vec2 windowCenter(const eng::Node* node);
};
