#include "engine/base/StoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"

namespace eng {

namespace {

struct Contents {
    std::string text;
    // Why the file cannot be taken; empty when it was read.
    std::string refusal;
    // A folder is left where it is (it may hold the player's own files): saves to it fail, and
    // say so.
    bool folder = false;
};

// nullopt when nothing is at the path. Opened without blocking: a FIFO in the store's place
// would otherwise wait for a writer for ever.
std::optional<Contents> readBounded(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        return Contents{"", "cannot be opened"};
    }
    Contents contents;
    struct stat info {};
    bool described = ::fstat(fd, &info) == 0;
    if (described && S_ISDIR(info.st_mode)) {
        contents.refusal = "is a folder, not a regular file";
        contents.folder = true;
    } else if (!described || !S_ISREG(info.st_mode)) {
        contents.refusal = "is not a regular file";
    } else if (size_t(info.st_size) > StoreFile::kMaxBytes) {
        contents.refusal = "is larger than " + std::to_string(StoreFile::kMaxBytes) +
                           " bytes, more than the game ever writes";
    } else {
        char buffer[65536];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                contents.refusal = "cannot be read";
                break;
            }
            if (n == 0) break;
            contents.text.append(buffer, size_t(n));
            // A file that grows while it is read is bounded all the same.
            if (contents.text.size() > StoreFile::kMaxBytes) {
                contents.refusal = "is larger than " + std::to_string(StoreFile::kMaxBytes) +
                                   " bytes, more than the game ever writes";
                break;
            }
        }
    }
    ::close(fd);
    return contents;
}

}  // namespace

ValueMap StoreFile::load(const std::string& path, const std::string& description) {
    std::optional<Contents> contents = readBounded(path);
    if (!contents) return {};
    if (contents->refusal.empty()) {
        PropertyList::ReadStatus status;
        ValueMap values = PropertyList::parseDictionary(contents->text, path, status);
        if (status == PropertyList::ReadStatus::Ok) return values;
        contents->refusal = "is not a readable property list";
    }
    if (contents->folder) {
        log("%s %s %s; left in place, starting empty", description.c_str(), path.c_str(), contents->refusal.c_str());
        return {};
    }
    std::string aside = FileUtils::getInstance().moveAside(path);
    if (aside.empty())
        log("%s %s %s and could not be moved aside; the next save replaces it; starting empty",
            description.c_str(), path.c_str(), contents->refusal.c_str());
    else
        log("%s %s %s; kept as %s; starting empty", description.c_str(), path.c_str(), contents->refusal.c_str(),
            aside.c_str());
    return {};
}

}  // namespace eng
