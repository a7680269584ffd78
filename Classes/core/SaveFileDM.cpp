/*
 * Keeps a dictionary, _dicItem, in a file of the writable folder: init fills it and writeSaveFile
 * stores it. Both get their path from savePath, so they use the same file as long as the package
 * name stays the same. safePackageName keeps that name from changing the folder.
 */
#include "SaveFileDM.h"

#include <optional>

#include "core/GSUtil.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/PropertyList.h"
#include "engine/base/StoreFile.h"
#include "engine/base/StoredValueCheck.h"

namespace {

const char* const kFallbackPackageName = "app";

// Refuses "..", path separators and control characters; an empty name passes.
bool isUsableInFileName(const std::string& packageName) {
    if (packageName.find("..") != std::string::npos) return false;
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, do not turn negative and count as
    // control characters.
    for (unsigned char c : packageName) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace

SaveFileDM::SaveFileDM(std::string baseName) : _baseName(std::move(baseName)) {}

void SaveFileDM::init() {
    _dicItem = LoadBundlePlist(_baseName);
}

std::string SaveFileDM::safePackageName() {
    // The identifier is checked (and a rejection logged) once, not on every save.
    static std::optional<std::string> checked;
    static std::string safe;
    std::string packageName = GSUtil::sharedGSUtil()->getPackageName();
    // An empty optional equals no string, so the first call always runs the check, even for an
    // empty name.
    if (checked == packageName) return safe;
    checked = packageName;
    safe = packageName;
    if (!isUsableInFileName(packageName)) {
        eng::log("package name unusable in save file names, using \"%s\" instead", kFallbackPackageName);
        safe = kFallbackPackageName;
    }
    return safe;
}

std::string SaveFileDM::savePath(const std::string& baseName) {
    // Package "app" and base name "x" give "app.x.svd" in the writable folder.
    return eng::FileUtils::getInstance().getWritablePath() + safePackageName() + "." + baseName + ".svd";
}

eng::ValueMap SaveFileDM::LoadBundlePlist(const std::string& baseName) {
    std::string path = savePath(baseName);
    eng::ValueMap dictionary = eng::StoreFile::load(path, "save file");
    eng::StoredValueCheck::logUnexpectedEntries(dictionary, path);
    return dictionary;
}

bool SaveFileDM::writeSaveFile() {
    std::string path = savePath(_baseName);
    // A failed write leaves _dicItem as it is, so the caller can try again.
    if (eng::PropertyList::writeDictionary(_dicItem, path)) return true;
    eng::log("save Failed:%s", path.c_str());
    return false;
}
