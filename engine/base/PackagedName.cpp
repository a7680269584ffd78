#include "engine/base/PackagedName.h"

#include <vector>

namespace eng {

std::string PackagedName::folderOf(const std::string& file) {
    size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? "" : file.substr(0, slash + 1);
}

std::optional<std::string> PackagedName::inside(const std::string& folder, const std::string& name) {
    if (name.empty() || name.front() == '/') return std::nullopt;
    bool absolute = !folder.empty() && folder.front() == '/';
    // The folder's own steps may climb only when it is relative to the resource root; the name's
    // steps then climb from where the folder ends.
    std::vector<std::string> steps;
    size_t floor = 0;
    auto take = [&steps, &floor](const std::string& path) {
        size_t start = 0;
        while (start <= path.size()) {
            size_t slash = path.find('/', start);
            std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            start = slash == std::string::npos ? path.size() + 1 : slash + 1;
            if (step.empty() || step == ".") continue;
            if (step != "..") {
                steps.push_back(step);
            } else if (steps.size() > floor) {
                steps.pop_back();
            } else {
                return false;
            }
        }
        return true;
    };
    if (!take(folder)) return std::nullopt;
    if (absolute) floor = steps.size();
    if (!take(name)) return std::nullopt;
    std::string resolved = absolute ? "/" : "";
    for (size_t i = 0; i < steps.size(); ++i) resolved += (i ? "/" : "") + steps[i];
    return resolved;
}

}  // namespace eng
