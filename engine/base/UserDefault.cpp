/*
 * Holds the settings in one in-memory map, filled from disk when getInstance() first builds the
 * object and written back only by flush(). Setters change the map alone, so what was set since the
 * last successful flush is lost when destroyInstance() drops the object. Getters return the
 * caller's default only for an absent key; a present entry goes through Value's text conversions.
 */
#include "engine/base/UserDefault.h"

#include <memory>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/StoreFile.h"
#include "engine/base/StoredValueCheck.h"

namespace eng {

namespace {
std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}
}  // namespace

UserDefault& UserDefault::getInstance() {
    auto& instance = instanceSlot();
    if (!instance) instance.reset(new UserDefault());
    return *instance;
}

// Does not flush, and references handed out earlier by getInstance() dangle afterwards.
void UserDefault::destroyInstance() {
    instanceSlot().reset();
}

std::string UserDefault::filePath() {
    return FileUtils::getInstance().getWritablePath() + "UserDefault.plist";
}

// A writable path changed later takes effect only after destroyInstance() and a new getInstance().
UserDefault::UserDefault() : _path(filePath()) {
    load();
}

void UserDefault::load() {
    _values = StoreFile::load(_path, "settings store");
    StoredValueCheck::logUnexpectedEntries(_values, _path);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    auto found = _values.find(key);
    return found == _values.end() ? defaultValue : found->second.asBool();
}

// Stored text without leading digits, such as "abc", gives 0 here, not defaultValue.
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    auto found = _values.find(key);
    return found == _values.end() ? defaultValue : found->second.asInt();
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    auto found = _values.find(key);
    return found == _values.end() ? defaultValue : found->second.asString();
}

bool UserDefault::hasKey(const std::string& key) const {
    return _values.contains(key);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    _values[key] = Value(value);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    _values[key] = Value(value);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    _values[key] = Value(value);
}

// Nothing here clears _values, so a failed flush can be repeated.
bool UserDefault::flush() {
    if (PropertyList::writeDictionary(_values, _path)) return true;
    log("UserDefault: flush failed, %s keeps its previous contents", _path.c_str());
    return false;
}

}  // namespace eng
