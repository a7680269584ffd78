#pragma once

#include <optional>
#include <string>

namespace eng {

// Names that packaged files give of other files (a font's pages, a sheet's texture, a particle
// file's texture, an animation's sheets) are outside input: they are taken inside the pack only.
class PackagedName {
public:
    // The folder of a file name, with its final '/' ("" for a name without one).
    static std::string folderOf(const std::string& file);
    // `name` taken from `folder` ("" the resource root, else a folder ending in '/'), its "." and
    // ".." steps resolved. nullopt for an empty or absolute name, and for one whose ".." steps
    // leave the pack: the resource root when `folder` is relative, `folder` itself when absolute.
    static std::optional<std::string> inside(const std::string& folder, const std::string& name);
};

}  // namespace eng
