/*
 * Loads one property list into _root and answers lookups by walking the array stored under
 * _rootKey. init must run before the lookups; until then they find no records. Records are handed
 * out as pointers into _root, so they are valid only while the table lives and is not loaded
 * again.
 */
#include "MasterTableDM.h"

#include "core/GSUtil.h"
#include "core/GameLanguage.h"
#include "core/GameSettings.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"

MasterTableDM::MasterTableDM(std::string rootKey) : _rootKey(std::move(rootKey)) {}

void MasterTableDM::init(const std::string& name) {
    _root = LoadBundlePlist(name);
}

eng::ValueMap MasterTableDM::LoadBundlePlist(const std::string& name) {
    std::string path = eng::FileUtils::getInstance().fullPathForFilename(name + ".plist");
    if (path.empty()) return {};
    return eng::PropertyList::readDictionary(path);
}

std::string MasterTableDM::localisedName(const std::string& name) {
    return GameLanguage::named(name);
}

const eng::ValueVector& MasterTableDM::getRecords() const {
    // Static because the method returns a reference, which must outlive the call when the root key
    // is missing.
    static const eng::ValueVector none;
    auto it = _root.find(_rootKey);
    return it == _root.end() ? none : it->second.asValueVector();
}

const eng::ValueMap* MasterTableDM::findFirst(const std::string& key, int value) const {
    for (const eng::Value& entry : getRecords()) {
        const eng::ValueMap& record = entry.asValueMap();
        // intOf answers 0 for a missing key, so without the hasKey test a search for 0 would match
        // records that lack the key.
        if (hasKey(record, key) && intOf(record, key) == value) return &record;
    }
    return nullptr;
}

const eng::ValueMap* MasterTableDM::pickRandom(const std::vector<const eng::ValueMap*>& records) {
    if (records.empty()) return nullptr;
    // The draw includes both ends, so the upper end is the last index, not the size.
    int last = static_cast<int>(records.size()) - 1;
    return records[GSUtil::sharedGSUtil()->getRandInt(0, last)];
}

bool MasterTableDM::hasKey(const eng::ValueMap& record, const std::string& key) {
    return record.find(key) != record.end();
}

int MasterTableDM::intOf(const eng::ValueMap& record, const std::string& key) {
    auto it = record.find(key);
    return it == record.end() ? 0 : it->second.asInt();
}

int MasterTableDM::currentLove() {
    return GameSettings::sharedSettings()->getLoveValue();
}
