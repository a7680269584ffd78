#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/ResourceReader.h"

namespace eng {

// Where resources and writable files live. One instance per process.
class FileUtils {
public:
    static FileUtils& getInstance();

    // Folder of the application package's resources (set once at start; a relative folder is
    // taken from the current directory at that moment).
    void setResourceRoot(const std::string& dir);
    const std::string& getResourceRoot() const { return _resourceRoot; }

    // Resources given by plain name (relative paths) come from this reader instead of the
    // resource root; nullptr goes back to the folder. Absolute paths are always files.
    void setResourceReader(std::unique_ptr<ResourceReader> reader);
    bool hasResourceReader() const { return _reader != nullptr; }

    // Full path of a resource given by its plain name (absolute paths pass through; with a
    // reader, the plain name itself); "" when the file does not exist.
    std::string fullPathForFilename(const std::string& filename) const;
    // An absolute path as it is, a relative one inside the resource root (existing or not).
    std::string resolvePath(const std::string& path) const;
    // A regular file at the path (relative paths inside the resource root).
    bool isFileExist(const std::string& path) const;
    // Anything at the path (a file, a folder, a resource of the reader).
    bool exists(const std::string& path) const;

    // Writable directory: absolute (a relative folder is taken from the current directory when
    // it is set, never from the resources), created (with its parents) when missing, always ends
    // with '/'. Without setWritablePath: $XDG_DATA_HOME/namako/ or ~/.local/share/namako/.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;

    // Whole file (relative paths inside the resource root); nullopt when it cannot be read.
    // Silent: the caller logs in its own words.
    std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& path) const;
    std::optional<std::string> getStringFromFile(const std::string& path) const;

    // Temporary file in the same folder, flush to disk, rename over the target. false on failure
    // (the old file is left untouched, the temporary file removed, one log line that says what
    // is left at the path). Temporary files of earlier writes of the path that never reached
    // their rename (the process was killed) are removed first.
    bool writeFileAtomically(const std::string& path, const std::string& contents) const;
    // Told of each file writeFileAtomically has replaced (a platform that keeps the data folder
    // elsewhere, the browser's storage, copies it there).
    void setWriteObserver(std::function<void(const std::string& path)> observer) {
        _writeObserver = std::move(observer);
    }
    // Renames a file that exists but cannot be read to "<path>.broken-<n>" (first free n from 1);
    // returns the new name, "" (and one log line) when the rename fails.
    std::string moveAside(const std::string& path) const;

private:
    FileUtils() = default;
    bool fromReader(const std::string& path) const;

    std::unique_ptr<ResourceReader> _reader;
    std::string _resourceRoot;
    std::string _writablePath;
    std::function<void(const std::string& path)> _writeObserver;
};

}  // namespace eng
