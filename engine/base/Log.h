#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

// printf-style log line to stderr (a newline is added).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// While alive, every log line is also recorded here (tests assert on them). Nests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(const std::string& fragment) const;
    size_t count(const std::string& fragment) const;
    void clear() { _lines.clear(); }

private:
    friend void log(const char* format, ...);
    std::vector<std::string> _lines;
    LogCapture* _outer;
};

}  // namespace eng
