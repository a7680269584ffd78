#pragma once

#include <string>

#include "engine/base/Value.h"

namespace eng {

// The key-value user store: bool, int and text values, kept as a property list
// ("UserDefault.plist") in the writable directory and replaced atomically on flush.
// A file that exists but cannot be read is moved aside (kept) and the store starts empty.
class UserDefault {
public:
    static UserDefault& getInstance();
    // Drops the in-memory store; the next getInstance() reads the file again (a "restart").
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    bool hasKey(const std::string& key) const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes the store; false (and one log line) when the file cannot be written.
    bool flush();

    // "UserDefault.plist" in the writable directory.
    static std::string filePath();

private:
    UserDefault();
    void load();

    std::string _path;  // fixed when the store is read, so every flush goes to the same file
    ValueMap _values;
};

}  // namespace eng
