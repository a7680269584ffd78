#include "engine/base/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace eng {

namespace {

std::string withTrailingSlash(std::string dir) {
    // Empty stays empty rather than turning into "/", the file system's root; getWritablePath()
    // takes an empty folder as not set.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// A folder as the user gave it, made absolute once against the current directory, so that a
// later change of directory or a lookup among the resources cannot give it another meaning.
std::string absoluteFolder(const std::string& dir) {
    if (dir.empty()) return dir;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(dir, error);
    if (error) return withTrailingSlash(dir);
    // Normalising works on the text alone: with the current directory /home/a, "../b" becomes
    // "/home/b/".
    return withTrailingSlash(absolute.lexically_normal().string());
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file counts as one.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool anythingAt(const std::string& path) {
    struct stat info {};
    // lstat looks at the entry itself, so even a link whose target is gone counts as present.
    return ::lstat(path.c_str(), &info) == 0;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d".
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Per-user data folder used when the application sets none.
std::string defaultWritablePath() {
    // A variable that is set but empty is treated like a missing one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/namako/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/namako/";
    return absoluteFolder(".");
}

bool writeAll(int fd, const std::string& contents) {
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal arrived before any byte was taken, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // One write may take only part of the data: if 4 of 10 bytes go out, the next round starts
        // at byte 4 with 6 left.
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the write.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

const char* const temporarySuffix = ".tmp-";
// Used both to build the mkstemp template and to recognise leftovers, so the two stay in step.
const size_t temporaryRandomLength = 6;  // the XXXXXX that mkstemp fills in

// Removes the temporary files an interrupted write of this path left behind (a process killed
// between creating and renaming one). Only names of our own pattern are touched.
void removeStaleTemporaries(const std::string& path) {
    std::string prefix = std::filesystem::path(path).filename().string() + temporarySuffix;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folderOf(path), error)) {
        std::string name = entry.path().filename().string();
        // For "save.json" the prefix "save.json.tmp-" has 14 characters, so only names of exactly
        // 20 match. A temporary still being written matches too, so a path needs one writer at a
        // time.
        if (name.size() != prefix.size() + temporaryRandomLength ||
            name.compare(0, prefix.size(), prefix) != 0)
            continue;
        std::error_code ignored;
        if (entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
    }
}

// What a failed write leaves at its target, in words for the log.
const char* whatFailedWriteLeaves(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "nothing was written";
    if (S_ISDIR(info.st_mode)) return "a folder is in the way and nothing was written";
    if (S_ISREG(info.st_mode)) return "the old file is kept";
    return "something other than a file is in the way and nothing was written";
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setResourceRoot(const std::string& dir) {
    _resourceRoot = absoluteFolder(dir);
}

void FileUtils::setResourceReader(std::unique_ptr<ResourceReader> reader) {
    _reader = std::move(reader);
}

bool FileUtils::fromReader(const std::string& path) const {
    return _reader && !path.empty() && !isAbsolute(path);
}

std::string FileUtils::resolvePath(const std::string& path) const {
    if (path.empty() || isAbsolute(path)) return path;
    // Plain joining works because setResourceRoot() leaves a non-empty root ending in a slash.
    return _resourceRoot + path;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (fromReader(filename)) return _reader->exists(filename) ? filename : "";
    std::string path = resolvePath(filename);
    return isRegularFile(path) ? path : "";
}

bool FileUtils::isFileExist(const std::string& path) const {
    if (fromReader(path)) return _reader->exists(path);
    return !path.empty() && isRegularFile(resolvePath(path));
}

bool FileUtils::exists(const std::string& path) const {
    if (fromReader(path)) return _reader->exists(path);
    return !path.empty() && anythingAt(resolvePath(path));
}

void FileUtils::setWritablePath(const std::string& dir) {
    _writablePath = absoluteFolder(dir);
}

std::string FileUtils::getWritablePath() const {
    std::string dir = _writablePath.empty() ? defaultWritablePath() : _writablePath;
    std::error_code error;
    // Only a missing folder is made: asked to make an existing read-only one, the library fails.
    if (std::filesystem::is_directory(dir, error)) return dir;
    // A failure is only logged and the path is returned anyway; the caller meets the problem when
    // it writes there.
    std::filesystem::create_directories(dir, error);
    if (error) log("FileUtils: cannot create writable folder %s: %s", dir.c_str(), error.message().c_str());
    return dir;
}

namespace {

// Whole file into a byte container; nullopt when it cannot be opened or read.
template <class Bytes>
std::optional<Bytes> readWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Bytes data;
    struct stat info {};
    // The size only saves reallocations. The loop below reads until end of file, so a file that
    // reports 0 or grows meanwhile is still read to its end.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) data.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            // Bytes already read are dropped, so a caller never takes a partial file for a whole
            // one.
            return std::nullopt;
        }
        if (n == 0) break;
        data.insert(data.end(), buffer, buffer + n);
    }
    ::close(fd);
    return data;
}

}  // namespace

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(const std::string& path) const {
    if (path.empty()) return std::nullopt;
    if (fromReader(path)) return _reader->read(path);
    return readWholeFile<std::vector<unsigned char>>(resolvePath(path));
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& path) const {
    if (path.empty()) return std::nullopt;
    if (fromReader(path)) {
        std::optional<std::vector<unsigned char>> bytes = _reader->read(path);
        if (!bytes) return std::nullopt;
        return std::string(bytes->begin(), bytes->end());
    }
    return readWholeFile<std::string>(resolvePath(path));
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& contents) const {
    std::string folder = folderOf(path);
    removeStaleTemporaries(path);
    std::string temporary = path + temporarySuffix + std::string(temporaryRandomLength, 'X');
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        log("FileUtils: cannot create a temporary file for %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const char* failedStep = nullptr;
    if (::fchmod(fd, 0644) != 0)
        failedStep = "chmod";
    else if (!writeAll(fd, contents))
        failedStep = "write";
    else if (::fsync(fd) != 0)
        failedStep = "fsync";
    int stepErrno = errno;
    if (::close(fd) != 0 && !failedStep) {
        failedStep = "close";
        stepErrno = errno;
    }
    if (!failedStep && ::rename(temporary.c_str(), path.c_str()) != 0) {
        failedStep = "rename";
        stepErrno = errno;
    }
    if (failedStep) {
        ::unlink(temporary.c_str());
        log("FileUtils: cannot write %s (%s: %s); %s", path.c_str(), failedStep, std::strerror(stepErrno),
            whatFailedWriteLeaves(path));
        return false;
    }
    syncFolder(folder);
    if (_writeObserver) _writeObserver(path);
    return true;
}

std::string FileUtils::moveAside(const std::string& path) const {
    for (int n = 1;; ++n) {
        std::string aside = path + ".broken-" + std::to_string(n);
        // rename would silently replace an existing file, so taken names are skipped: with
        // .broken-1 and .broken-2 present, the file becomes .broken-3.
        if (anythingAt(aside)) continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) {
            log("FileUtils: cannot move %s aside to %s: %s", path.c_str(), aside.c_str(),
                std::strerror(errno));
            return "";
        }
        return aside;
    }
}

}  // namespace eng
