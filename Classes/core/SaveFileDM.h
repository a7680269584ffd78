#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/base/Value.h"

// One save file in the writable directory: "<package identifier>.<base name>.svd", an XML
// property list of one dictionary of texts. Loaded when created, written back whole on request.
class SaveFileDM : public eng::Object {
public:
    virtual eng::ValueMap& getDicItem() { return _dicItem; }
    virtual void setDicItem(const eng::ValueMap& dictionary) { _dicItem = dictionary; }

    // Replaces the file atomically with the dictionary; false (and "save Failed:<path>") when it
    // cannot be written. The dictionary in memory is kept either way.
    bool writeSaveFile();

    // The dictionary of the save file of that base name; empty when the file is missing. A file
    // that exists but cannot be read is moved aside (kept) so that the next write does not
    // overwrite it; when even that fails, the log says so.
    eng::ValueMap LoadBundlePlist(const std::string& baseName);

    // Full path of the save file of that base name.
    static std::string savePath(const std::string& baseName);
    // The package identifier to name save files with: the host's (asked once), unless it could
    // lead the path out of the writable directory (separators, "..", control characters).
    static std::string safePackageName();

protected:
    explicit SaveFileDM(std::string baseName);
    void init();

private:
    std::string _baseName;
    eng::ValueMap _dicItem;
};
