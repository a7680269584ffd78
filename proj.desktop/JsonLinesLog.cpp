/*
 * Appends entries one to a line, opening and closing the file for each, so no descriptor is held
 * between calls and a failed entry does not stop later ones.
 */
#include "JsonLinesLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace {

// One write may take only part of the text: if 60 of 100 bytes go out, the next pass sends the
// other 40. An interrupted call is simply retried.
bool writeAll(int fd, const std::string& text) {
    for (size_t done = 0; done < text.size();) {
        ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += size_t(written);
    }
    return true;
}

}  // namespace

bool JsonLinesLog::append(const nlohmann::json& entry) const {
    std::string line = entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // Never through a link planted at the path, and never blocked by a FIFO in the file's place.
    int fd = ::open(_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        eng::log("host log: cannot append to %s: %s", _path.c_str(),
                 errno == ELOOP ? "it is a link, not a file of the data folder" : std::strerror(errno));
        return false;
    }
    struct stat info {};
    const char* failure = nullptr;
    // Tests the opened descriptor, not the path, so the file checked is the file written. The
    // error text is taken before close, which may change errno.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        failure = "it is not a regular file";
    else if (!writeAll(fd, line))
        failure = std::strerror(errno);
    ::close(fd);
    if (failure) {
        eng::log("host log: cannot append to %s: %s", _path.c_str(), failure);
        return false;
    }
    return true;
}
