/*
 * Compares the saved collections with those the previous successful check held, and answers with
 * the first loss found. An unreadable file ends the check at once. What is remembered changes only
 * after both files pass, so a loss is reported again until the entry is back.
 */
#include "CollectionWatch.h"

#include "core/SaveFileDM.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"

namespace {

// The file's dictionary; false when it exists but cannot be read.
bool readStore(const std::string& baseName, eng::ValueMap& values) {
    std::string path = SaveFileDM::savePath(baseName);
    values.clear();
    // Not saved yet: nothing to lose, and nothing to log.
    if (!eng::FileUtils::getInstance().isFileExist(path)) return true;
    eng::PropertyList::ReadStatus status;
    values = eng::PropertyList::readDictionary(path, status);
    return status != eng::PropertyList::ReadStatus::Broken;
}

}  // namespace

std::string CollectionWatch::check() {
    eng::ValueMap catches, voices;
    if (!readStore("ZukanItem", catches)) return "the encyclopedia save file cannot be read";
    if (!readStore("VoiceZukanItem", voices)) return "the voice save file cannot be read";
    for (const auto& [key, count] : _catches) {
        auto now = catches.find(key);
        if (now == catches.end()) return key + " was caught and is no longer in the encyclopedia";
        int held = now->second.asInt();
        // A count of 5 now read as 3 is a loss; 5 read as 0 is not.
        if (held < count && held != 0) return key + " fell from " + std::to_string(count) + " to " + std::to_string(held);
    }
    for (const std::string& key : _voices)
        if (!voices.count(key)) return "the voice " + key + " was unlocked and is gone";
    // Rebuilt from the file, so a count that went to 0 is measured from 0 next time.
    _catches.clear();
    for (const auto& [key, count] : catches) _catches[key] = count.asInt();
    for (const auto& [key, state] : voices) _voices.insert(key);
    return "";
}
