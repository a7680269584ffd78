#pragma once

#include <string>
#include <vector>

// While it lives, the resources come from the pack's folder through a reader that notes every
// name asked for ("exists NAME", "read NAME"), in order.
class NotedResources {
public:
    NotedResources();
    ~NotedResources();
    NotedResources(const NotedResources&) = delete;
    NotedResources& operator=(const NotedResources&) = delete;

    const std::vector<std::string>& asked() const { return _asked; }
    // The names asked for whose name ends with the suffix, one a line (for a test's message).
    std::string askedEndingWith(const std::string& suffix) const;

private:
    std::vector<std::string> _asked;
};
