/*
 * Passes store requests on to UtilCom and hands the answers to the single registered delegate. A
 * row from 0 to 4 links the identifier and the ticket count of a pack: productId builds the
 * identifier and rowOfProduct searches it back. A successful purchase runs through rowOfProduct
 * and ticketsOfRow into creditTickets, and only then reaches the delegate.
 */
#include "InAppManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/GSUtil.h"
#include "core/GameSettings.h"
#include "core/InAppManagerDelegate.h"
#include "core/UtilCom.h"
#include "engine/base/Log.h"

namespace {
// Not owned, so a delegate must be cleared here before it is destroyed, or the next answer calls a
// dangling pointer.
InAppManagerDelegate* currentDelegate = nullptr;

// Indexed by row, so the order must match the identifiers: row 2 is ".Consumable002" with 30
// tickets.
constexpr int kPackTickets[InAppManager::kProductCount] = {5, 12, 30, 76, 200};

// The stored count is first brought into 0 … kMaxTickets, so a negative count cannot swallow part
// of a purchase. The sum is made in 64 bits and then capped, so it cannot overflow.
void creditTickets(int tickets) {
    GameSettings* settings = GameSettings::sharedSettings();
    const int64_t held = std::clamp<int64_t>(settings->getTicketCnt(), 0, GameSettings::kMaxTickets);
    settings->setTicketCnt(static_cast<int>(std::min<int64_t>(held + tickets, GameSettings::kMaxTickets)));
}
}  // namespace

void InAppManager::setDelegate(InAppManagerDelegate* delegate) {
    currentDelegate = delegate;
}

InAppManagerDelegate* InAppManager::getDelegate() {
    return currentDelegate;
}

std::string InAppManager::productId(int row) {
    if (row < 0 || row >= kProductCount) return "";
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".Consumable%03d", row);
    return GSUtil::sharedGSUtil()->getPackageName() + suffix;
}

int InAppManager::rowOfProduct(const std::string& productId) {
    for (int row = 0; row < kProductCount; ++row) {
        // The parameter hides the method of the same name, so the call needs the class name.
        if (productId == InAppManager::productId(row)) return row;
    }
    return -1;
}

int InAppManager::ticketsOfRow(int row) {
    return row >= 0 && row < kProductCount ? kPackTickets[row] : 0;
}

void InAppManager::purchaseForItemId(const std::string& productId) {
    UtilCom::purchaseForItemId(productId);
}

void InAppManager::requestItemList() {
    std::string ids;
    for (int row = 0; row < kProductCount; ++row) {
        if (row > 0) ids += ",";
        ids += productId(row);
    }
    UtilCom::requestItemList(ids);
}

void InAppManager::restoreItem() {
    UtilCom::restoreItem();
}

void InAppManager::onSuccess(const std::string& productId) {
    const int row = rowOfProduct(productId);
    if (row < 0) {
        eng::log("purchase of unknown product \"%s\" ignored: no tickets added", productId.c_str());
        if (currentDelegate) currentDelegate->onCancel();
        return;
    }
    creditTickets(ticketsOfRow(row));
    if (currentDelegate) currentDelegate->onSuccess(productId);
}

void InAppManager::onCancel() {
    if (currentDelegate) currentDelegate->onCancel();
}

void InAppManager::onLoad(const std::string& priceList) {
    if (currentDelegate) currentDelegate->onLoad(priceList);
}
