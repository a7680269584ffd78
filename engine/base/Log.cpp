/*
 * Formats each message once, sends it to the platform's log and copies it into every live capture.
 * Captures form a chain from activeCapture through _outer, so they must be destroyed in the
 * reverse order of their creation, as nested scopes do.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace eng {

namespace {
LogCapture* activeCapture = nullptr;
}

void log(const char* format, ...) {
    char buffer[4096];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 4095 characters plus the terminator.
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_INFO, "namako", "%s", buffer);
#else
    std::fprintf(stderr, "%s\n", buffer);
#endif
    for (LogCapture* c = activeCapture; c; c = c->_outer) c->_lines.emplace_back(buffer);
}

LogCapture::LogCapture() : _outer(activeCapture) { activeCapture = this; }

LogCapture::~LogCapture() { activeCapture = _outer; }

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

size_t LogCapture::count(const std::string& fragment) const {
    size_t n = 0;
    for (const auto& line : _lines)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace eng
