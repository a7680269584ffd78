#include "InAppManager.h"

#include <cstdio>

#include "GSUtil.h"
#include "InAppManagerDelegate.h"
#include "UtilCom.h"

namespace {
InAppManagerDelegate* currentDelegate = nullptr;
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
    if (currentDelegate) currentDelegate->onSuccess(productId);
}

void InAppManager::onCancel() {
    if (currentDelegate) currentDelegate->onCancel();
}

void InAppManager::onLoad(const std::string& priceList) {
    if (currentDelegate) currentDelegate->onLoad(priceList);
}
