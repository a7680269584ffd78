#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

// Where resources and writable files live. One instance per process.
class FileUtils {
public:
    static FileUtils& getInstance();

    // Folder of the application package's resources (set once at start).
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return _resourceRoot; }

    // Full path of a resource given by its plain name (absolute paths pass through);
    // "" when the file does not exist.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& path) const;

    // Writable directory: created when missing, always ends with '/'.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;

    std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& path) const;
    std::optional<std::string> getStringFromFile(const std::string& path) const;

    // Temporary file in the same folder, flush to disk, rename over the target. false on failure
    // (the old file is left untouched).
    bool writeFileAtomically(const std::string& path, const std::string& contents) const;
    // Renames a file that exists but cannot be read to "<path>.broken-<n>"; returns the new name.
    std::string moveAside(const std::string& path) const;

private:
    FileUtils() = default;
    std::string _resourceRoot;
    std::string _writablePath;
};

}  // namespace eng
