#pragma once

#include <nlohmann/json.hpp>
#include <string>

// A log file of one JSON object a line, appended to and flushed at every entry. Texts stay UTF-8
// as they are (no \u escapes); invalid bytes are replaced rather than dropping the entry.
class JsonLinesLog {
public:
    explicit JsonLinesLog(std::string path) : _path(std::move(path)) {}

    // false (and one log line) when the file cannot be written.
    bool append(const nlohmann::json& entry) const;

private:
    std::string _path;
};
