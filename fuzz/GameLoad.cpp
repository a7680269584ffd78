/*
 * Drives the game's loading code over whatever save files lie in the writable folder, and offers
 * checks on what became of them. prepareGameStores must run before loadEverythingAsTheGameDoes,
 * since it sets the folders and drops the singletons that would otherwise still hold the previous
 * input's values. The values read are discarded: the point is that every getter and conversion
 * runs on the loaded data.
 */
#include "GameLoad.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzSupport.h"
#include "core/GameSettings.h"
#include "core/ShopValueDM.h"
#include "core/VoiceZukanDM.h"
#include "core/ZukanDM.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/UserDefault.h"

namespace fuzz {

namespace {

constexpr int kHouchiSlots = 40;

// Converts each entry to both a number and a boolean, whatever type the file gave it; the sum only
// gives the results a use.
void readEveryEntry(SaveFileDM& file) {
    long long sum = 0;
    for (const auto& [key, value] : file.getDicItem()) sum += static_cast<long long>(value.asInt()) + value.asBool();
    (void)sum;
}

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

const std::vector<std::string>& saveFileBaseNames() {
    static const std::vector<std::string> names = {"GameData", "ZukanItem", "VoiceZukanItem", "ShopValueItem"};
    return names;
}

void prepareGameStores(const std::string& writableFolder) {
    // The static initializer runs on the first call only, so a different writableFolder passed
    // later has no effect.
    static const bool folders = [&] {
        eng::FileUtils::getInstance().setResourceRoot(resourceFolder());
        eng::FileUtils::getInstance().setWritablePath(writableFolder);
        return true;
    }();
    (void)folders;
    GameSettings::purgeSharedSettings();
    eng::UserDefault::destroyInstance();
}

void loadEverythingAsTheGameDoes() {
    GameSettings* settings = GameSettings::sharedSettings();
    settings->getTutorialFlg();
    settings->getDispPopCnt();
    settings->getDispTabPopCnt();
    settings->getShopDate();
    settings->getTicketDate();
    settings->getPostTicketDate();
    settings->getLoveGaugeValue();
    settings->getTimeSpan();
    settings->getTicketCnt();
    settings->getOpeningFlg();
    settings->getVoiceCompFlg();
    settings->getExpPoint();
    settings->getStoneCnt();
    settings->getNamakoCnt();
    // Runs from -1 to 40 inclusive, so the indices just outside slots 0 to 39 are asked for too.
    for (int slot = -1; slot <= kHouchiSlots; ++slot) settings->getHouchiNamakoType(slot);
    settings->getLoveValue();
    settings->getNextLoveGaugeValue();
    settings->getReviewFlg();
    settings->getDispReviewCnt();
    settings->getBGMSound();
    settings->getSESound();
    settings->getNotificationFlg();
    settings->getTutorial();
    settings->getHoubiPoint();
    settings->getMovieTicketNextCnt();
    settings->getMovieTicketDispCnt();
    settings->checkVoiceEvent();
    readEveryEntry(*ZukanDM::create());
    readEveryEntry(*VoiceZukanDM::create());
    readEveryEntry(*ShopValueDM::create());
}

bool isBroken(const std::string& path) {
    eng::PropertyList::ReadStatus status;
    eng::PropertyList::readDictionary(path, status);
    // Any other status gives false; only Broken counts.
    return status == eng::PropertyList::ReadStatus::Broken;
}

void checkKeptAside(const char* target, const std::string& folder, const std::string& fileName,
                    const std::string& originalBytes) {
    // Looks at contents, not names, so a file set aside under any name counts as long as it is
    // directly in this folder and byte for byte the same. fileName serves only the message.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && contentsOf(entry.path()) == originalBytes) return;
    }
    fail(target, "the unreadable " + fileName + " was neither kept nor set aside");
}

}  // namespace fuzz
