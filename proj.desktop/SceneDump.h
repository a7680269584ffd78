#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace eng {
class Node;
}

// The director's scene stack as JSON, bottom first: for each scene its class, the class of its
// layer (its first child; for a transition the incoming scene's) and its node tree. Every node
// gives its class, name, tag, shown name or text, window position (of its anchor point), window
// size and bounds, displayed opacity, visibility and, for menu items, whether it is enabled. A
// hidden node is listed without its children.
class SceneDump {
public:
    static nlohmann::json sceneStack();
    static nlohmann::json node(const eng::Node* node);
    // The demangled class name of a node's dynamic type.
    static std::string className(const eng::Node* node);
    // false (and one log line) when the file cannot be written.
    static bool write(const nlohmann::json& dump, const std::string& path);
};
