#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

// A source of the resources given by plain name other than a folder: the assets inside an
// application package, for example. A name it lacks is a missing file.
class ResourceReader {
public:
    virtual ~ResourceReader() = default;
    virtual bool exists(const std::string& name) = 0;
    // The whole resource; nullopt when it is missing or cannot be read.
    virtual std::optional<std::vector<unsigned char>> read(const std::string& name) = 0;
};

}  // namespace eng
